#pragma once
// The base of every dialog, the message helpers and the conversions
// between data text (code page 932 bytes) and what Qt shows.
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

// Data text <-> screen text.
QString FromSjis(const std::string &sjis);
std::string ToSjis(const QString &text);
// Byte length of a text once stored as code page 932.
int SjisLength(const QString &text);

// The application title used as every message box's caption.
QString AppTitle();
// The user interface font: IPA P Gothic, 12 pixels high.
QFont ZylFont();

// Message boxes captioned with the application title. Tests replace the
// answering function to drive the questions without a window.
using TMessageHook = std::function<QMessageBox::StandardButton(
    QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons buttons)>;
void SetMessageHook(TMessageHook hook);
QMessageBox::StandardButton ShowMessageBox(const QString &text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, QWidget *owner);
void ShowError(const QString &text, QWidget *owner);
bool AskYesNo(const QString &text, QWidget *owner);

// Moves a window left and up so that it fits the available screen area.
void KeepOnScreen(QWidget *window);
void PlaceNearOwner(QWidget *dialog, int dx, int dy);
void CenterOnOwner(QWidget *dialog);

// Opens a page of the HTML manual ("index.html", "event.html", ...) beside
// the editor or in the installed share folder; says so when it is missing.
// Tests replace the opener to see which page a window asks for.
using THelpHook = std::function<void(const QString &page)>;
void SetHelpHook(THelpHook hook);
void ShowHelpPage(const QString &page, QWidget *owner);

// The dialog base: F1 clicks the dialog's "ButtonHelp" when it exists and
// is enabled.
class TFormZylBase : public QDialog {
  Q_OBJECT
public:
  explicit TFormZylBase(QWidget *parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent *event) override;
};
