#pragma once
// Running the game runtime: starting it, the small window that waits for
// its end while the editor keeps painting, and the audio pause around it.
#include <QProcess>
#include <QTimer>
#include <string>
#include <vector>

#include "widgets/ZylBase.h"

// Starts projectPath + "TAV_RT.exe" with the arguments as a list (never
// through a shell), in the project folder, its input empty and its output
// discarded, passing on no descriptor but the standard three. False when it
// did not start.
bool StartRuntime(QProcess &process, const std::string &projectPath,
                  const std::vector<std::string> &args);

// Stays modal until the process ends, looking every 50 ms. Closing it while
// the runtime still runs asks first, then ends the runtime.
class TFormProcessWait : public TFormZylBase {
  Q_OBJECT
public:
  static constexpr int kPollMs = 50;
  // How long an ended runtime may take to go before it is killed.
  static constexpr int kTerminateMs = 2000;

  TFormProcessWait(QProcess &process, const QString &caption, QWidget *owner);
  // Whether the user ended the runtime by closing the window.
  bool EndedByUser() const { return endedByUser_; }

protected:
  void reject() override;

private:
  void Poll();
  // Asks, then ends the runtime; true when it is gone.
  bool EndRuntime();

  QProcess &process_;
  QTimer timer_;
  bool endedByUser_ = false;
};

// The audio layer steps aside while the runtime runs: released on
// construction, created again (with its wave output) on destruction.
class TAudioPause {
public:
  TAudioPause();
  ~TAudioPause();
  TAudioPause(const TAudioPause &) = delete;
  TAudioPause &operator=(const TAudioPause &) = delete;
};

// Starts the runtime and waits for it in TFormProcessWait centred on the
// owner; shows failMessage and returns false when it could not start.
bool RunRuntimeAndWait(QWidget *owner, const QString &caption, const std::string &projectPath,
                       const std::vector<std::string> &args, const QString &failMessage);
