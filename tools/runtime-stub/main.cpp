// A stand-in game runtime: started in a project folder with the test play
// or battle test command line, it checks the project and shows the game
// title and the start map (or the troop) in a window; Escape closes it.
// The playing runtime replaces it.
//   --screenshot FILE  draws the window into FILE and ends (for checks).
#include <cstdio>
#include <unistd.h>

#include "StandIn.h"
#include "project/HelperUtils.h"

#ifdef TAVREL_RUNTIME_WINDOW
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Shows the title in large bold type, then the caption with one problem per line, then the board
// in a scroll area, then an "Esc" hint.
class TRuntimeWindow : public QWidget {
public:
  explicit TRuntimeWindow(const TStartScene &scene) {
    setWindowTitle(QString::fromUtf8(scene.Title));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QString::fromUtf8(scene.Title), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    QString caption = QString::fromUtf8(scene.Caption);
    for (const std::string &p : scene.Problems)
      caption += "\n" + QString::fromUtf8(p);
    layout->addWidget(new QLabel(caption, this));
    // A board width of 0 means no map was drawn, as in a battle test or a failed load, so the
    // scroll area is left out.
    if (scene.Board.Width() > 0) {
      // The QImage only wraps the board's RGB16 pixels at the board's stride; copy() gives the
      // pixmap its own pixels, independent of the board's buffer.
      const QImage image(scene.Board.Bits(), scene.Board.Width(), scene.Board.Height(),
                         scene.Board.Stride(), QImage::Format_RGB16);
      auto *view = new QLabel;
      view->setPixmap(QPixmap::fromImage(image.copy()));
      auto *scroll = new QScrollArea(this);
      scroll->setWidget(view);
      layout->addWidget(scroll, 1);
    }
    auto *hint = new QLabel("Esc", this);
    hint->setAlignment(Qt::AlignRight);
    layout->addWidget(hint);
    resize(680, 560);
  }

protected:
  // Closing the window ends app.exec(); other keys get the default handling.
  void keyPressEvent(QKeyEvent *e) override {
    if (e->key() == Qt::Key_Escape)
      close();
    else
      QWidget::keyPressEvent(e);
  }
};

} // namespace
#endif

int main(int argc, char **argv) {
  std::vector<std::string> args;
  std::string screenshot;
  // "--screenshot FILE" may stand anywhere and is taken out before parsing; a "--screenshot" with
  // nothing after it stays in args and spoils the command line.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else
      args.emplace_back(argv[i]);
  }
  const TRuntimeOptions options = ParseRuntimeArgs(args);
  if (!options.Valid) {
    std::fprintf(stderr, "usage: TAV_RT.exe TestPlay ShowTitle|HideTitle FullScreen|Window\n"
                         "       TAV_RT.exe BattleTest HideTitle FullScreen|Window TROOP\n");
    return 2;
  }
  // The project is the working directory; if getcwd fails, for example because the path does not
  // fit the buffer, the program ends with 1.
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd))
    return 1;
  const std::unique_ptr<TStartScene> scene =
      LoadStartScene(IncludeTrailingDelimiter(cwd), options);
  // Problems go to stderr in every build, before any window opens.
  for (const std::string &p : scene->Problems)
    std::fprintf(stderr, "TAV_RT: %s\n", p.c_str());
#ifdef TAVREL_RUNTIME_WINDOW
  QApplication app(argc, argv);
  TRuntimeWindow window(*scene);
  // In screenshot mode the window is shown and Qt processes pending events once so it can paint;
  // then it is grabbed and saved. A failed save or any project problem gives exit code 1.
  if (!screenshot.empty()) {
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(screenshot)))
      return 1;
    return scene->Problems.empty() ? 0 : 1;
  }
  if (options.FullScreen)
    window.showFullScreen();
  else
    window.show();
  app.exec();
#else
  // Without window support, only the title and caption are printed.
  std::printf("%s: %s\n", scene->Title.c_str(), scene->Caption.c_str());
#endif
  // The exit code is 1 whenever the project had problems, even after a normal close.
  return scene->Problems.empty() ? 0 : 1;
}
