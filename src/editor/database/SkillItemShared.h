#pragma once
// What the skill and item pages share: the battle animation preview, and
// flag mark lists over another table.
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "data/database/SkillItemEdit.h"

class TCatalog;
class TMarkListBox;
class TZylAnimationGraphic;
class TZylAnimationItem;
class TZylRankArray;

// Plays a battle animation shrunk to half size: frames, a pause, again.
class TAnimationPreview : public QWidget {
  Q_OBJECT
public:
  explicit TAnimationPreview(QWidget *parent = nullptr);
  ~TAnimationPreview() override;

  // The animation with this ID (none when missing or below 1), starting
  // after pauseFrames frames.
  void SetAnimation(int32_t id, int pauseFrames);
  const TZylAnimationItem *Animation() const;
  // One timer step at a clock time in milliseconds.
  void Tick(int64_t now);
  int Index() const { return clock_.Index(); }
  // What the area shows now.
  QImage Render() const;

  QTimer *Timer;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::unique_ptr<TZylAnimationGraphic> graphic_;
  skill_item_edit::TPreviewClock clock_;
  QElapsedTimer elapsed_;
};

// A table's records as rows of a mark list: the names, and the ID of each
// row (rows are positions; a table may skip IDs).
struct TTableRows {
  QStringList Names;
  std::vector<int32_t> IDs;
};
TTableRows TableRows(const TCatalog &table);
// The flags of the rows' IDs.
void ShowFlags(TMarkListBox &list, const TTableRows &rows, const TZylRankArray &flags);
// Every row into the array, first sized to the highest row ID.
void StoreFlags(const TMarkListBox &list, const TTableRows &rows, TZylRankArray &flags);
