#pragma once
// The main window: owns the project manager, the working folder, the
// database, the map tree and the map in memory, and hosts the three panes.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>
#include <memory>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "project/ProjManager.h"

class TFormMapTree;
class TWorkFolder;
class TFormMapEditor;
class TFormChipSelector;
class TZylDataBase;

enum TMapEditMode { memLowerLayer = 0, memUpperLayer = 1, memEvent = 2, memNoProject = 3 };

class TFormZylMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TFormZylMain(QWidget *parent = nullptr);
  ~TFormZylMain() override;

  TProjectManager &ProjectManager() { return projectManager_; }
  TZylDataBase &DataBase() const;
  TZylMapTree &MapTree() { return tree_; }
  TZylMap &Map() { return map_; }
  TFormMapTree *MapTreePane() const { return mapTreePane_; }
  // The name of the selected map, shown in the status bar.
  const QString &CurrentMapName() const { return currentMapName_; }
  const std::string &WorkFolderPath() const;

  int EditMode() const { return editMode_; }
  // View tile size: 32, 16, 8 or 4.
  int ZoomUnit() const { return zoomUnit_; }
  int MapTool() const { return mapTool_; }
  bool FullScreenFlag() const { return fullScreen_; }
  bool ShowTitleFlag() const { return showTitle_; }

  // Unsaved map changes: the map in memory or the tree is modified.
  bool HasUnsavedMaps() const;
  // Before closing the window or the project; false refuses.
  bool CloseQuery();
  // Enables and checks the commands for the current state.
  void UpdateActions();
  // The database window, modally (the F8 command).
  void OpenDataBase();
  // Starts the project's runtime for a test play and waits for its end.
  void TestPlay();

  // The commands, by the names the menus and tests use.
  QAction *Action_ProjectNew, *Action_ProjectOpen, *Action_ProjectClose, *Action_Exit;
  QAction *Action_MapSave, *Action_MapRevert;
  QAction *Action_MapModeLayer1, *Action_MapModeLayer2, *Action_MapModeEvent;
  QAction *Action_MapScale1, *Action_MapScale2, *Action_MapScale3, *Action_MapScale4;
  QAction *Action_ToolDataBase, *Action_ToolMaterial, *Action_ToolSelectMusic;
  QAction *Action_GameTestPlay, *Action_GameFullScreen, *Action_GameShowTitle;
  QAction *Action_HelpContents, *Action_HelpAbout;
  QAction *Action_MapToolUndo;
  QAction *Action_MapToolSelect, *Action_MapToolZoom, *Action_MapToolPen, *Action_MapToolRect,
      *Action_MapToolEllipse, *Action_MapToolSeedFill;

  QLabel *StatusPanel(int i) const { return status_[i]; }
  TFormMapEditor *MapEditor() const { return mapView_; }
  TFormChipSelector *ChipSelector() const { return chipPalette_; }
  TZylChipSetGraphic &ChipSetGraphic() { return chipSetGraphic_; }
  TZylCharSetGraphic &CharSetGraphic() { return charSetGraphic_; }

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QAction *MakeAction(const char *name, const QString &caption, const QString &hint,
                      const QKeySequence &shortcut = {});
  void BuildActions();
  void BuildMenusAndToolbars();
  void BuildPanes();
  void Run(const std::function<void()> &command);

  void SetEditMode(int mode);
  void SetZoomUnit(int unit);
  void SetMapTool(int tool);
  void SaveMaps();
  void RevertMaps();
  // The map tree pane's notification: a selection or the tree changed.
  void HandleMapTreeChange();
  void OpenHelp();
  // The map panes: the tileset graphic of the map in memory, the view and
  // the palette showing it.
  void ConnectMapPanes();
  void RefreshMapPanes();
  void SetBrushFromPalette();

  // The project manager's handlers.
  void HandleCreateProject(const std::string &title, bool &accept);
  void HandleOpenProject(bool &accept);
  void HandleCloseProject();

  void RestorePlacement();
  void SavePlacement();

  TProjectManager projectManager_;
  std::unique_ptr<TWorkFolder> workFolder_;
  TZylMapTree tree_;
  TZylMap map_;
  int editMode_ = memNoProject;
  int zoomUnit_ = 32;
  int mapTool_ = 2;
  // The tree pane's map load count the map view last opened.
  uint64_t shownMapLoads_ = 0;
  bool fullScreen_ = true;
  bool showTitle_ = false;
  bool projectLoaded_ = false;
  QString currentMapName_;

  QLabel *status_[3];
  QSplitter *leftSplitter_ = nullptr;
  TFormMapEditor *mapView_ = nullptr;
  TFormChipSelector *chipPalette_ = nullptr;
  TZylChipSetGraphic chipSetGraphic_;
  // While the database window is open the tileset graphic draws from this
  // copy: the window may delete or reload the record it came from.
  std::unique_ptr<TZylChipSetItem> detachedChipSet_;
  TZylCharSetGraphic charSetGraphic_; // the map's, kept across maps
  TFormMapTree *mapTreePane_ = nullptr;
  QTimer idleTimer_;
};
