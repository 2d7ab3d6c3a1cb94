#include <QApplication>
#include <gtest/gtest.h>

// GUI tests need one application object for the whole run.
int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // No sound card here: windows that open the audio layer stay silent and
  // quiet unless a test picks a driver itself.
  if (qgetenv("SDL_AUDIODRIVER").isEmpty())
    qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
