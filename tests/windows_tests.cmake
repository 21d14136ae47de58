# SPDX-License-Identifier: GPL-3.0-or-later
# The test programs of the Windows build: the tests of core/, the probe and platform/ that hold
# on every system, and those of platform/win32/. CMake runs them through scripts/wine_run.sh (the
# build's emulator), so "ctest --test-dir build-windows" runs them under Wine; scripts/test.sh
# does so with a prefix of its own.
set(tests ${CMAKE_CURRENT_LIST_DIR})

add_library(test_support STATIC
    ${tests}/support/temp_folder.cpp
    ${tests}/support/recording_file_system.cpp
    ${tests}/support/win32_file_inspection.cpp
    ${tests}/support/attribute_text.cpp
)
fillforge_include_folder(test_support tests)
target_link_libraries(test_support PUBLIC platform GTest::gtest)

add_executable(core_tests
    ${tests}/core/size_and_attributes_test.cpp
    ${tests}/core/single_file_command_test.cpp
    ${tests}/core/list_commands_test.cpp
    ${tests}/core/batch_command_test.cpp
    ${tests}/core/file_report_test.cpp
    ${tests}/core/file_size_limit_test.cpp
    ${tests}/core/list_file_text_test.cpp
    ${tests}/core/list_session_test.cpp
    ${tests}/core/run_speed_test.cpp
    ${tests}/core/progress_line_test.cpp
    ${tests}/core/checked_rows_size_test.cpp
    ${tests}/core/kept_texts_test.cpp
    ${tests}/core/program_files_test.cpp
    ${tests}/core/run_control_test.cpp
    ${tests}/core/figures_note_test.cpp
    ${tests}/core/progress_scale_test.cpp
    ${tests}/core/mount_gradient_test.cpp
)
target_link_libraries(core_tests PRIVATE core test_support GTest::gtest_main)
add_test(NAME core_tests COMMAND core_tests --gtest_brief=1)

add_executable(diskinfo_tests
    ${tests}/diskinfo/disk_figures_text_test.cpp
    ${tests}/diskinfo/largest_new_file_test.cpp
)
target_link_libraries(diskinfo_tests PRIVATE diskinfo_probe core test_support GTest::gtest_main)
add_test(NAME diskinfo_tests COMMAND diskinfo_tests --gtest_brief=1)

add_executable(platform_tests
    ${tests}/platform/win32_paths_test.cpp
    ${tests}/platform/win32_file_system_test.cpp
    ${tests}/platform/win32_error_kinds_test.cpp
)
target_link_libraries(platform_tests PRIVATE platform test_support GTest::gtest_main)
add_test(NAME platform_tests COMMAND platform_tests --gtest_brief=1)

# Reads a file's attributes as Windows shows them (GetFileAttributesW), for the command line's
# end-to-end test, which runs the .exe under Wine from Linux.
add_executable(attributes_of ${tests}/cli/attributes_of.cpp)
target_link_options(attributes_of PRIVATE -municode)

# The window for Windows, driven through its controls' messages in this process; under Wine with
# the null graphics driver (scripts/test_windows.sh sets it in the prefix), so no screen is needed.
# Its own version resource has an empty FileVersion text and the fixed numbers 1.0.0.3.
add_executable(winui_tests
    ${tests}/winui/version_title_test.cpp
    ${tests}/winui/main_form_test.cpp
    ${tests}/winui/file_list_test.cpp
    ${tests}/winui/disk_info_form_test.cpp
    ${tests}/winui/wine_scratch_drive.cpp
    ${tests}/winui/form_driver.cpp
    ${tests}/winui/create_file_test.cpp
    ${tests}/winui/size_field_test.cpp
    ${tests}/winui/window_front_end_test.cpp
    ${tests}/winui/small_commands_test.cpp
    ${tests}/winui/banner_panel_test.cpp
    ${tests}/winui/printed_window.cpp
    ${tests}/winui/painted_parts_test.cpp
    ${tests}/winui/drive_fill_test.cpp
    ${tests}/winui/run_clock_test.cpp
    ${tests}/winui/dpi_change_test.cpp
    ${tests}/winui/fixed_version_only.rc
)
target_link_libraries(winui_tests PRIVATE winui test_support oleacc oleaut32 GTest::gtest_main)
target_compile_definitions(winui_tests PRIVATE FILLFORGE_VERSION="${PROJECT_VERSION}")
add_test(NAME winui_tests COMMAND winui_tests --gtest_brief=1)
