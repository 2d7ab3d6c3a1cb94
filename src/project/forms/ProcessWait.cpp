/*
 * Runs the game runtime and waits for it. StartRuntime sets up a QProcess with null standard
 * streams and a child hook that marks inherited descriptors close-on-exec. TFormProcessWait polls
 * the process on a timer and closes itself accepted once it has ended; closing it by hand first
 * asks, then terminates or kills the runtime. TAudioPause releases audio for its lifetime and
 * recreates it when destroyed. RunRuntimeAndWait combines starting, the error message and the
 * modal wait.
 */
#include "project/forms/ProcessWait.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "project/CurrentMusic.h"
#include "project/TestPlay.h"
#include "project/audio/Sonvel.h"

namespace {

// Runs in the child between fork and exec: every descriptor above the
// standard three is closed at exec. Qt's own start pipe is already
// close-on-exec, so marking (not closing) keeps its error reporting.
void MarkDescriptorsCloseOnExec(int limit) {
#ifdef CLOSE_RANGE_CLOEXEC
  // One call marks every descriptor from 3 upward; the loop below is used when this is unavailable
  // or fails.
  if (close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
    return;
#endif
  // fcntl fails on unused numbers, which are then skipped.
  for (int fd = 3; fd < limit; ++fd) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
      fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

// Caps the loop: a soft limit of 1024 scans 3..1023, while an unlimited or very large limit, or a
// failed query, scans up to 65536.
int DescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY || r.rlim_cur > 65536)
    return 65536;
  return static_cast<int>(r.rlim_cur);
}

QString LocalPath(const std::string &path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

bool StartRuntime(QProcess &process, const std::string &projectPath,
                  const std::vector<std::string> &args) {
  QStringList list;
  for (const std::string &a : args)
    list << QString::fromStdString(a);
  process.setProgram(LocalPath(RuntimePath(projectPath)));
  process.setArguments(list);
  process.setWorkingDirectory(LocalPath(projectPath));
  process.setStandardInputFile(QProcess::nullDevice());
  // A chatty runtime must never fill a pipe nobody reads.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // The limit is read in the parent, so between fork and exec the child only calls close_range or
  // fcntl.
  const int limit = DescriptorLimit();
  process.setChildProcessModifier([limit] { MarkDescriptorsCloseOnExec(limit); });
  process.start();
  // Blocks until the process has started or failed to; false covers a missing or unrunnable
  // program.
  return process.waitForStarted();
}

TFormProcessWait::TFormProcessWait(QProcess &process, const QString &caption, QWidget *owner)
    : TFormZylBase(owner), process_(process) {
  setObjectName(QStringLiteral("FormProcessWait"));
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  auto *layout = new QVBoxLayout(this);
  auto *label = new QLabel(QStringLiteral("実行中"), this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  setFixedSize(120, 48);
  timer_.setInterval(kPollMs);
  // The timer ticks inside the dialog's exec loop, so the editor keeps repainting while it waits.
  connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void TFormProcessWait::Poll() {
  if (process_.state() != QProcess::NotRunning)
    return;
  timer_.stop();
  if (QWidget *top = parentWidget() ? parentWidget()->window() : nullptr) {
    top->raise();
    top->activateWindow();
  }
  // Accepting directly bypasses reject, so no question is asked once the runtime has ended on its
  // own.
  done(QDialog::Accepted);
}

bool TFormProcessWait::EndRuntime() {
  if (process_.state() == QProcess::NotRunning)
    return true;
  if (!AskYesNo(QStringLiteral("ゲームがまだ実行中です。\nゲームを終了させてよろしいですか？"),
                this))
    return false;
  endedByUser_ = true;
  process_.terminate();
  // The runtime gets kTerminateMs to exit after terminate, then is killed. True is returned even
  // if the final wait times out.
  if (!process_.waitForFinished(kTerminateMs)) {
    process_.kill();
    process_.waitForFinished(kTerminateMs);
  }
  return true;
}

// Escape, the close box and Alt+F4 all arrive here.
void TFormProcessWait::reject() {
  // When the user answers no, the dialog stays open and the timer keeps polling.
  if (EndRuntime()) {
    timer_.stop();
    TFormZylBase::reject();
  }
}

TAudioPause::TAudioPause() {
  SonvelRelease();
  // Releasing stopped the music: no selector may take it as playing.
  ResetCurrentMusic();
}

TAudioPause::~TAudioPause() {
  // Recreates the audio layer before initialising its wave output.
  SonvelCreate();
  SonvelInitWave();
}

bool RunRuntimeAndWait(QWidget *owner, const QString &caption, const std::string &projectPath,
                       const std::vector<std::string> &args, const QString &failMessage) {
  QProcess process;
  if (!StartRuntime(process, projectPath, args)) {
    ShowError(failMessage, owner);
    return false;
  }
  // Both objects live on this stack frame, so the process outlives the dialog that refers to it.
  TFormProcessWait wait(process, caption, owner);
  CenterOnOwner(&wait);
  wait.exec();
  return true;
}
