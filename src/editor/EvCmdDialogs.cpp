// The command dialogs of the pickers. Each dialog unit adds its code here
// with RegisterEvCmdDialog: a static registrar inside a unit of a static
// library would be dropped by the linker.
#include "editor/EvCmd10110.h"
#include "editor/EvCmd10120.h"
#include "editor/EvCmd10130.h"
#include "editor/EvCmd10140.h"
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
#include "editor/EvCmd10610.h"
#include "editor/EvCmd10620.h"
#include "editor/EvCmd10630.h"
#include "editor/EvCmd10640.h"
#include "editor/EvCmd10650.h"
#include "editor/EvCmd10660.h"
#include "editor/EvCmd10670.h"
#include "editor/EvCmd10680.h"
#include "editor/EvCmd10690.h"
#include "editor/EvCmd10710.h"
#include "editor/EvCmd10720.h"
#include "editor/EvCmd10730.h"
#include "editor/EvCmd10740.h"
#include "editor/EvCmd10810.h"
#include "editor/EvCmd10820.h"
#include "editor/EvCmd10830.h"
#include "editor/EvCmd10850.h"
#include "editor/EvCmd10860.h"
#include "editor/EvCmd10870.h"
#include "editor/EvCmd10910.h"
#include "editor/EvCmd10920.h"
#include "editor/EvCmd12330.h"
#include "editor/EvCmd12410.h"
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
  // Messages, actor and system settings, scenes and places.
  RegisterEvCmdForm<TFormEvCmd10110>(10110);
  RegisterEvCmdForm<TFormEvCmd10120>(10120);
  RegisterEvCmdForm<TFormEvCmd10130>(10130);
  RegisterEvCmdForm<TFormEvCmd10140>(10140);
  RegisterEvCmdForm<TFormEvCmd10610>(10610);
  RegisterEvCmdForm<TFormEvCmd10620>(10620);
  RegisterEvCmdForm<TFormEvCmd10630>(10630);
  RegisterEvCmdForm<TFormEvCmd10640>(10640);
  RegisterEvCmdForm<TFormEvCmd10650>(10650);
  RegisterEvCmdForm<TFormEvCmd10660>(10660);
  RegisterEvCmdForm<TFormEvCmd10670>(10670);
  RegisterEvCmdForm<TFormEvCmd10680>(10680);
  RegisterEvCmdForm<TFormEvCmd10690>(10690);
  RegisterEvCmdForm<TFormEvCmd10710>(10710);
  RegisterEvCmdForm<TFormEvCmd10720>(10720);
  RegisterEvCmdForm<TFormEvCmd10730>(10730);
  RegisterEvCmdForm<TFormEvCmd10810>(10810);
  RegisterEvCmdForm<TFormEvCmd10820>(10820);
  RegisterEvCmdForm<TFormEvCmd10830>(10830);
  RegisterEvCmdForm<TFormEvCmd10850>(10850);
  RegisterEvCmdForm<TFormEvCmd10860>(10860);
  RegisterEvCmdForm<TFormEvCmd10870>(10870);
  RegisterEvCmdForm<TFormEvCmd10910>(10910);
  RegisterEvCmdForm<TFormEvCmd10920>(10920);
  RegisterEvCmdForm<TFormEvCmd12330>(12330);
  RegisterEvCmdForm<TFormEvCmd12410>(12410);
}
