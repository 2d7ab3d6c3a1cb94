// The command dialogs of the pickers. Each dialog unit adds its code here
// with RegisterEvCmdDialog: a static registrar inside a unit of a static
// library would be dropped by the linker.
#include "editor/EvCmd10150.h"
#include "editor/EvCmd10210.h"
#include "editor/EvCmd10220.h"
#include "editor/EvCmd10230.h"
#include "editor/EvCmd10310.h"
#include "editor/EvCmd10320.h"
#include "editor/EvCmd10330.h"
#include "editor/EvCmd10410.h"
#include "editor/EvCmd10420.h"
#include "editor/EvCmd10430.h"
#include "editor/EvCmd10440.h"
#include "editor/EvCmd10450.h"
#include "editor/EvCmd10460.h"
#include "editor/EvCmd10470.h"
#include "editor/EvCmd10480.h"
#include "editor/EvCmd10490.h"
#include "editor/EvCmd10500.h"
#include "editor/EvCmd10740.h"
#include "editor/EvCmd11010.h"
#include "editor/EvCmd11020.h"
#include "editor/EvCmd11030.h"
#include "editor/EvCmd11040.h"
#include "editor/EvCmd11050.h"
#include "editor/EvCmd11060.h"
#include "editor/EvCmd11070.h"
#include "editor/EvCmd11110.h"
#include "editor/EvCmd11120.h"
#include "editor/EvCmd11130.h"
#include "editor/EvCmd11210.h"
#include "editor/EvCmd11310.h"
#include "editor/EvCmd11320.h"
#include "editor/EvCmd11410.h"
#include "editor/EvCmd11520.h"
#include "editor/EvCmd11560.h"
#include "editor/EvCmd11610.h"
#include "editor/EvCmd11710.h"
#include "editor/EvCmd11720.h"
#include "editor/EvCmd11740.h"
#include "editor/EvCmd11750.h"
#include "editor/EvCmd11810.h"
#include "editor/EvCmd11820.h"
#include "editor/EvCmd11830.h"
#include "editor/EvCmd11840.h"
#include "editor/EvCmd11930.h"
#include "editor/EvCmd11960.h"
#include "editor/EvCmd12010.h"
#include "editor/EvCmd12110.h"
#include "editor/EvCmd12120.h"
#include "editor/EvCmd13110.h"
#include "editor/EvCmd13120.h"
#include "editor/EvCmd13130.h"
#include "editor/EvCmd13150.h"
#include "editor/EvCmd13260.h"
#include "editor/EvCmd13310.h"
#include "editor/EvCmdList.h"
#include "editor/EvCmdSelectors.h"

// Registers a dialog for each event command code listed, so the pickers can open it by code. Each
// RegisterEvCmdForm call stores a callback that builds the form on the stack with the caller's
// owner and context, shows it modally and returns Execute's result, true only when the dialog was
// closed with OK. The last four codes pass a run function of their own in the same place. None of
// these codes has a dialog from here until this function has run.
void InstallEvCmdDialogs() {
  // The form lives only for one call of its callback, so nothing of it outlives a single edit; the
  // form's constructor builds its controls from the context each time it opens. No code is listed
  // twice.
  RegisterEvCmdForm<TFormEvCmd10150>(10150);
  RegisterEvCmdForm<TFormEvCmd10210>(10210);
  RegisterEvCmdForm<TFormEvCmd10220>(10220);
  RegisterEvCmdForm<TFormEvCmd10230>(10230);
  RegisterEvCmdForm<TFormEvCmd10310>(10310);
  RegisterEvCmdForm<TFormEvCmd10320>(10320);
  RegisterEvCmdForm<TFormEvCmd10330>(10330);
  RegisterEvCmdForm<TFormEvCmd10410>(10410);
  RegisterEvCmdForm<TFormEvCmd10420>(10420);
  RegisterEvCmdForm<TFormEvCmd10430>(10430);
  RegisterEvCmdForm<TFormEvCmd10440>(10440);
  RegisterEvCmdForm<TFormEvCmd10450>(10450);
  RegisterEvCmdForm<TFormEvCmd10460>(10460);
  RegisterEvCmdForm<TFormEvCmd10470>(10470);
  RegisterEvCmdForm<TFormEvCmd10480>(10480);
  RegisterEvCmdForm<TFormEvCmd10490>(10490);
  RegisterEvCmdForm<TFormEvCmd10500>(10500);
  RegisterEvCmdForm<TFormEvCmd10740>(10740);
  // The number written here and the form class are paired by hand: the template passes the form
  // only the context and owner, never this code, so the two must name the same command.
  RegisterEvCmdForm<TFormEvCmd13110>(13110);
  RegisterEvCmdForm<TFormEvCmd13120>(13120);
  RegisterEvCmdForm<TFormEvCmd13130>(13130);
  RegisterEvCmdForm<TFormEvCmd13150>(13150);
  RegisterEvCmdForm<TFormEvCmd11010>(11010);
  RegisterEvCmdForm<TFormEvCmd11020>(11020);
  RegisterEvCmdForm<TFormEvCmd11030>(11030);
  RegisterEvCmdForm<TFormEvCmd11040>(11040);
  RegisterEvCmdForm<TFormEvCmd11050>(11050);
  RegisterEvCmdForm<TFormEvCmd11060>(11060);
  RegisterEvCmdForm<TFormEvCmd11070>(11070);
  RegisterEvCmdForm<TFormEvCmd11110>(11110);
  RegisterEvCmdForm<TFormEvCmd11120>(11120);
  RegisterEvCmdForm<TFormEvCmd11130>(11130);
  RegisterEvCmdForm<TFormEvCmd11210>(11210);
  RegisterEvCmdForm<TFormEvCmd11310>(11310);
  RegisterEvCmdForm<TFormEvCmd11320>(11320);
  RegisterEvCmdForm<TFormEvCmd11410>(11410);
  RegisterEvCmdForm<TFormEvCmd11520>(11520);
  RegisterEvCmdForm<TFormEvCmd11560>(11560);
  RegisterEvCmdForm<TFormEvCmd11610>(11610);
  RegisterEvCmdForm<TFormEvCmd11710>(11710);
  RegisterEvCmdForm<TFormEvCmd11720>(11720);
  RegisterEvCmdForm<TFormEvCmd11740>(11740);
  RegisterEvCmdForm<TFormEvCmd11750>(11750);
  RegisterEvCmdForm<TFormEvCmd11810>(11810);
  RegisterEvCmdForm<TFormEvCmd11820>(11820);
  RegisterEvCmdForm<TFormEvCmd11830>(11830);
  RegisterEvCmdForm<TFormEvCmd11840>(11840);
  RegisterEvCmdForm<TFormEvCmd11930>(11930);
  RegisterEvCmdForm<TFormEvCmd11960>(11960);
  RegisterEvCmdForm<TFormEvCmd12010>(12010);
  RegisterEvCmdForm<TFormEvCmd12110>(12110);
  RegisterEvCmdForm<TFormEvCmd12120>(12120);
  RegisterEvCmdForm<TFormEvCmd13260>(13260);
  RegisterEvCmdForm<TFormEvCmd13310>(13310);
  // These four codes take a function instead of a form class, so the template builds no
  // TFormEvCmdBase for them; the function receives the same owner and context and its result
  // reaches the pickers in place of Execute's.
  RegisterEvCmdDialog(11330, RunEvCmd11330);
  RegisterEvCmdDialog(11510, RunEvCmd11510);
  RegisterEvCmdDialog(11550, RunEvCmd11550);
  RegisterEvCmdDialog(13210, RunEvCmd13210);
}
