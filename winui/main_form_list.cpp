// The main window's file list: its rows and menu, and Create File(s).
#include "winui/main_form.h"

namespace winui {

void TForm1::FlatSpeedButton2Click() {}

void TForm1::JvXPButton4Click() {}

void TForm1::JvXPButton2Click() {}

void TForm1::DeleteFile1Click() {}

void TForm1::RepainList1Click() {}

void TForm1::XBy5Click(int /*tag*/) {}

LRESULT TForm1::ListView1Notify(const NMHDR& /*header*/) { return 0; }

}  // namespace winui
