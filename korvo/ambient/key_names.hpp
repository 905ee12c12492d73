// The names by which scripts know the virtual keys. They give letters as strings, so those have none.
#pragma once

#include <cstdint>

namespace korvo::ambient {

struct KeyName {
    std::uint8_t key;
    const char* name;
    const char* alias = nullptr;
    const char* secondAlias = nullptr;
};

// clang-format off
inline constexpr KeyName KEY_NAMES[] = {
    {1, "left_mouse_button"}, {2, "right_mouse_button"}, {3, "cancel"}, {4, "middle_mouse_button"},
    {5, "x1_mouse_button"}, {6, "x2_mouse_button"}, {8, "back_space", "bs"}, {9, "tab"}, {12, "clear"}, {13, "enter"},
    {16, "shift"}, {17, "control"}, {18, "menu", "alt"}, {19, "pause"}, {20, "caps_lock", "caps_lk"}, {21, "kana"},
    {23, "junja"}, {24, "final"}, {25, "hanja", "kanji"}, {27, "escape"}, {28, "convert"}, {29, "nonconvert"},
    {30, "accept"}, {31, "modechange"}, {32, "space"}, {33, "page_up"}, {34, "page_down"}, {35, "end"}, {36, "home"},
    {37, "left"}, {38, "up"}, {39, "right"}, {40, "down"}, {41, "select"}, {42, "print"}, {43, "execute"},
    {44, "print_screen", "prt_sc"}, {45, "insert", "ins"}, {46, "delete", "del"}, {47, "help"}, {48, "zero"},
    {49, "one"}, {50, "two"}, {51, "three"}, {52, "four"}, {53, "five"}, {54, "six"}, {55, "seven"}, {56, "eight"},
    {57, "nine"}, {91, "left_windows"}, {92, "right_windows"}, {93, "context_menu", "applications"}, {95, "sleep"},
    {96, "numpad0"}, {97, "numpad1"}, {98, "numpad2"}, {99, "numpad3"}, {100, "numpad4"}, {101, "numpad5"},
    {102, "numpad6"}, {103, "numpad7"}, {104, "numpad8"}, {105, "numpad9"}, {106, "multiply"}, {107, "add", "plus"},
    {108, "separator"}, {109, "minus"}, {110, "decimal"}, {111, "divide"}, {112, "f1"}, {113, "f2"}, {114, "f3"},
    {115, "f4"}, {116, "f5"}, {117, "f6"}, {118, "f7"}, {119, "f8"}, {120, "f9"}, {121, "f10"}, {122, "f11"},
    {123, "f12"}, {124, "f13"}, {125, "f14"}, {126, "f15"}, {127, "f16"}, {128, "f17"}, {129, "f18"}, {130, "f19"},
    {131, "f20"}, {132, "f21"}, {133, "f22"}, {134, "f23"}, {135, "f24"}, {144, "number_lock", "num_lock", "nm_lk"},
    {145, "scroll_lock", "scr_lk"}, {160, "left_shift"}, {161, "right_shift"}, {162, "left_control"},
    {163, "right_control"}, {164, "left_menu", "left_alt"}, {165, "right_menu", "right_alt"}, {166, "browser_back"},
    {167, "browser_forward"}, {168, "browser_refresh"}, {169, "browser_stop"}, {170, "browser_search"},
    {171, "browser_favorites"}, {172, "browser_home"}, {173, "volume_mute"}, {174, "volume_down"}, {175, "volume_up"},
    {176, "media_next_track"}, {177, "media_prev_track"}, {178, "media_stop"}, {179, "media_play_pause"},
    {180, "launch_mail", "start_mail"}, {181, "launch_media_select", "media_select"},
    {182, "launch_application_1", "start_application_1"}, {183, "launch_application_2", "start_application_2"},
    {186, "oem_1"}, {187, "oem_plus"}, {188, "oem_comma"}, {189, "oem_minus"}, {190, "oem_period"}, {191, "oem_2"},
    {192, "oem_3"}, {219, "oem_4"}, {220, "oem_5"}, {221, "oem_6"}, {222, "oem_7"}, {223, "oem_8"}, {225, "oem_ax"},
    {226, "oem_102"}, {227, "ico_help"}, {228, "ico_00"}, {229, "process"}, {230, "ico_clear"}, {246, "attn"},
    {247, "crsel"}, {248, "exsel"}, {249, "ereof"}, {250, "play"}, {251, "zoom"}, {253, "pa1"}, {254, "oem_clear"},
};
// clang-format on

} // namespace korvo::ambient
