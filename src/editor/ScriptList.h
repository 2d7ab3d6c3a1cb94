#pragma once
// TScriptListBox: an event script as an editable list, shared by every
// script host (map event pages, common events, troop battle pages). The
// editing itself is TScriptEditModel (data/ScriptEdit.h); this control
// draws the lines, turns keys and the mouse into cursor moves and runs the
// commands of its popup menu through the command pickers.
#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "data/ScriptConverter.h"
#include "data/ScriptEdit.h"

class TZylDataBase;

// What the host edits the script for: the kind of script and the records
// the texts and the command dialogs look things up in.
struct TScriptListContext {
  TEvHost Host = TEvHost::Map;
  TZylDataBase *DataBase = nullptr; // names in the texts; none shows "?"
  int32_t EventId = 0;
  TZylEventItem *EventItem = nullptr; // map event pages only
  TZylMapTree *MapTree = nullptr;
  TZylMap *Map = nullptr;            // map and common events
  TZylMonGroupItem *Troop = nullptr; // troop battle pages
};

class TScriptListBox : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TScriptListBox(QWidget *parent = nullptr);
  ~TScriptListBox() override;

  // The host's API: a script with its context in, the edited script out.
  // Nothing in the script is corrected on the way in.
  void SetScript(const TZylEventScriptList &script, const TScriptListContext &context);
  const TZylEventScriptList &Script() const { return model_.Script(); }
  const TScriptListContext &Context() const { return context_; }
  TEvHost Host() const { return context_.Host; }
  // Renders every line again (after names changed in the database).
  void RenderAll();

  // The control: drawn lines, first visible line, cursor and selection.
  const QStringList &Items() const { return items_; }
  int TopIndex() const;
  void SetTopIndex(int index);
  int ItemIndex() const { return model_.ItemIndex(); }
  // A move by the program: the anchor follows the cursor.
  void SetItemIndex(int index);
  int SelStart() const { return model_.SelStart(); }
  int SelEnd() const { return model_.SelEnd(); }
  int LineHeight() const;
  int VisibleRows() const;
  // The line under a point of the viewport, clamped to the lines.
  int LineAt(const QPoint &viewportPos) const;
  TScriptEditModel &Model() { return model_; }

  // The enabling rules applied to the menu items, evaluated now.
  TScriptEditEnabling Enabling() const;
  void UpdateEnabling();

  // The editing commands; each checks its enabling first and returns
  // whether the script changed.
  bool InsertCommand();
  bool EditCommand();
  bool CutCommand();
  bool CopyCommand();
  bool PasteCommand();
  bool DeleteCommand();
  void SelectAllCommand();

  // One tick of the auto-scroll timer, with the pointer at pos.
  void AutoScrollTick(const QPoint &viewportPos);
  bool MouseCaptured() const { return captured_; }
  QTimer *AutoScrollTimer() const { return timer_; }

  QMenu *PopupMenu1;
  QAction *Menu_EventCommand_Insert;
  QAction *Menu_EventCommand_Edit;
  QAction *Menu_EventCommand_Cut;
  QAction *Menu_EventCommand_Copy;
  QAction *Menu_EventCommand_Paste;
  QAction *Menu_EventCommand_Delete;
  QAction *Menu_EventCommand_SelectAll;
  // Opens the menu at a point of the viewport.
  void OpenMenu(const QPoint &viewportPos);

signals:
  // The script changed; the host marks itself modified.
  void Changed();
  // A command dialog changed the database (a switch or variable renamed);
  // the lines are rendered again before this is sent.
  void DatabaseChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  void LinesChanged(const TScriptLinesChange &change);
  void UpdateScrollBar();
  void EnsureVisible();
  // After a cursor move or a command: scroll to the cursor, repaint.
  void Moved();
  void Finish(bool changed, bool databaseChanged);
  QString RenderText(int i) const;

  TScriptEditModel model_;
  TScriptListContext context_;
  std::unique_ptr<TZylDataBase> emptyDataBase_;
  std::unique_ptr<TEventScriptConverter> converter_;
  QStringList items_;
  QTimer *timer_;
  bool captured_ = false;
  int wheelRest_ = 0;
};
