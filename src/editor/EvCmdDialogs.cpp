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
#include "editor/EvCmd13110.h"
#include "editor/EvCmd13120.h"
#include "editor/EvCmd13130.h"
#include "editor/EvCmd13150.h"
#include "editor/EvCmdList.h"

void InstallEvCmdDialogs() {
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
  RegisterEvCmdForm<TFormEvCmd13110>(13110);
  RegisterEvCmdForm<TFormEvCmd13120>(13120);
  RegisterEvCmdForm<TFormEvCmd13130>(13130);
  RegisterEvCmdForm<TFormEvCmd13150>(13150);
}
