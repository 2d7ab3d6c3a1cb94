#pragma once
// Program start: one instance per user, the screen and runtime package
// checks, the splash, then the main window.
#include <QApplication>
#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <QTranslator>
#include <memory>

// Keeps this process the only running editor of the user: a lock file plus
// a local socket through which a second start asks the first to come to
// the front.
class TSingleInstance {
public:
  // key names the lock and the socket; the editor uses "ZylMutex".
  explicit TSingleInstance(const QString &key);
  ~TSingleInstance();
  // True when this process is the first; otherwise the first one was asked
  // to come to the front.
  bool Acquire();
  // Called in the first process when a second one starts.
  void OnRaiseRequest(std::function<void()> handler);
  // The socket through which a second start reaches the first.
  QString SocketPath() const;
  bool Listening() const { return server_ && server_->isListening(); }

private:
  QString key_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> handler_;
};

// Loads Qt's own Japanese texts (standard buttons, file dialogs); null
// when they are not installed. They stay while the result lives.
std::unique_ptr<QTranslator> InstallQtTranslations();

// Without a runtime package set up, takes the one installed or built
// beside the editor, when there is one.
void AdoptRuntimePackageBesideEditor();

// The start checks; an empty string when the editor may start, else the
// message to show.
QString CheckStartEnvironment();

// Shows every failure that reaches the event loop in an error box, and ends
// the program on running out of memory.
class TZylApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override;
};

int RunEditor(int argc, char **argv);
