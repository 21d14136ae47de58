// The main window's run and small commands: Create File, STOP, Close, the folder picker, help
// and the size field.
#include "winui/main_form.h"

namespace winui {

void TForm1::JvXPButton5Click() {}

void TForm1::JvXPButton3Click() {}

void TForm1::JvXPButton1Click() {}

void TForm1::FlatSpeedButton1Click() {}

void TForm1::JvXPButton6Click() {}

void TForm1::FlatSpinEditInteger1Change() {}

}  // namespace winui
