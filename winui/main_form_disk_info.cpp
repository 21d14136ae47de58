// The main window's "Disk Free Size" button, which opens the Disk Info dialog.
#include "winui/main_form.h"

namespace winui {

void TForm1::FlatSpeedButton3Click() {}

}  // namespace winui
