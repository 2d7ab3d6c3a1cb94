/*
 * Starts the editor. RunEditor creates the application, installs Qt's Japanese texts and claims
 * the single-instance lock. It then adopts a runtime package found beside the executable, runs the
 * start checks, installs the system clipboard, and shows the splash and then the main window
 * before running the event loop. A second start finds the lock taken, asks the first process over
 * a local socket to raise its window, and exits with 0.
 */
#include "editor/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "editor/MainUnit.h"
#include "editor/Splash.h"
#include "editor/SystemClipboard.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "widgets/ZylBase.h"

TSingleInstance::TSingleInstance(const QString &key) : key_(key) {}

TSingleInstance::~TSingleInstance() {
  if (server_)
    server_->close();
}

QString TSingleInstance::SocketPath() const {
  // Beside the lock in the private folder: a fixed name in a shared folder
  // could be taken first by anyone.
  return QString::fromStdString(GetPrivateTempBase()) + QStringLiteral("tavrel-%1.sock").arg(key_);
}

bool TSingleInstance::Acquire() {
  const QString lockPath =
      QString::fromStdString(GetPrivateTempBase()) + QStringLiteral("tavrel-%1.lock").arg(key_);
  lock_ = std::make_unique<QLockFile>(lockPath);
  lock_->setStaleLockTime(0); // a crashed editor's lock is taken over
  // While another process holds the lock, a "raise" line is sent to it. If it does not connect
  // within a second the request is dropped, and this process still returns false.
  if (!lock_->tryLock(100)) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(1000)) {
      socket.write("raise\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    lock_.reset();
    return false;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket file left behind by a crashed editor would make listen fail, so it is removed first;
  // holding the lock means no other editor of this key is listening on it.
  QLocalServer::removeServer(SocketPath());
  server_->listen(SocketPath());
  QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
    while (QLocalSocket *s = server_->nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
        // Only the start of the data received so far is checked, and the socket is deleted after
        // its first read in either case.
        if (s->readAll().startsWith("raise") && handler_)
          handler_();
        s->deleteLater();
      });
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  return true;
}

void TSingleInstance::OnRaiseRequest(std::function<void()> handler) {
  handler_ = std::move(handler);
}

std::unique_ptr<QTranslator> InstallQtTranslations() {
  // The interface is Japanese whatever the desktop's language: the
  // standard buttons and file dialogs follow it.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

void AdoptRuntimePackageBesideEditor() {
  if (!GetRuntimePackagePath().empty())
    return;
  // An installed or freshly built package beside the editor sets itself
  // up, as an installer would.
  for (const std::string rel : {"../share/tavrel/rtp", "../rtp"}) {
    const std::string candidate = GetExeFolder() + rel;
    if (FolderExists(candidate + "/ChipSet")) {
      WriteRegistryString("RuntimePackagePath",
                          std::filesystem::weakly_canonical(candidate).string());
      return;
    }
  }
}

QString CheckStartEnvironment() {
  if (const QScreen *s = QGuiApplication::primaryScreen()) {
    const QSize size = s->size();
    // The start is refused if any one of these holds: colour depth under 16 bits, width under 800
    // or height under 600. With no primary screen, this check is skipped.
    if (s->depth() < 16 || size.width() < 800 || size.height() < 600)
      return QStringLiteral(
          "解像度 800 x 600 ピクセル、 High Color 以上のモードで起動してください。");
  }
  if (GetRuntimePackagePath().empty())
    return QStringLiteral("Tavreloのランタイムパッケージがセットアップされていません。");
  return {};
}

bool TZylApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc &) {
    ShowError(QStringLiteral("メモリが足りません"), nullptr);
    // _Exit ends the process at once, without destructors, so nothing that may allocate runs after
    // memory has run out. Any other exception shows its message, and the event counts as
    // unhandled.
    std::_Exit(1);
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), activeWindow());
  }
  return false;
}

int RunEditor(int argc, char **argv) {
  TZylApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Tavrel"));
  app.setOrganizationName(QStringLiteral("Kestrin"));
  app.setApplicationDisplayName(AppTitle());
  app.setWindowIcon(ProductIcon());
  app.setFont(ZylFont());
  const auto translations = InstallQtTranslations();

  TSingleInstance instance(QStringLiteral("ZylMutex"));
  try {
    if (!instance.Acquire())
      return 0;
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), nullptr);
    return 1;
  }

  AdoptRuntimePackageBesideEditor();
  if (const QString message = CheckStartEnvironment(); !message.isEmpty()) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrelo"), message, QMessageBox::Ok);
    box.exec();
    return 1;
  }

  TSystemClipboardScope clipboard;
  auto *splash = new TFormSplash;
  splash->show();
  // One pass of the event loop lets the splash paint before the main window's constructor runs.
  app.processEvents();

  std::unique_ptr<TFormZylMain> owned;
  try {
    owned = std::make_unique<TFormZylMain>();
  } catch (const std::exception &e) {
    splash->close();
    ShowError(QString::fromUtf8(e.what()), nullptr);
    return 1;
  }
  int result = 0;
  {
    TFormZylMain &window = *owned;
    instance.OnRaiseRequest([&window] {
      // Clearing only the minimized bit keeps a maximized window maximized while bringing it back.
      window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      window.show();
      window.raise();
      window.activateWindow();
    });
    window.show();
    KeepOnScreen(&window);
    // The splash was shown first, so it is raised again above the new main window until its timer
    // closes it.
    splash->raise();
    result = app.exec();
  }
  // The main window is destroyed here, while the clipboard scope, the lock and the application
  // still exist.
  owned.reset();
  return result;
}
