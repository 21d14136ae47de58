#include "winui/window_class.h"

#include "winui/picture_ids.h"
#include "winui/resource_pictures.h"

namespace winui {

bool registerFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, name, &windowClass)) return true;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon (its first icon resource) in the title bar, the taskbar and Alt+Tab.
    windowClass.hIcon = loadResourceIcon(instance, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON),
                                         GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = loadResourceIcon(instance, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON),
                                           GetSystemMetrics(SM_CXSMICON));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0;
}

}  // namespace winui
