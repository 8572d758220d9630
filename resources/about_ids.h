#pragma once
// Resource and control ids of the About box, shared by about.rc and shell/about.cpp.

#define IDD_ABOUT 103
#define IDB_ABOUT_BANNER 103
#define IDC_ABOUT_BANNER 1012
#define IDC_ABOUT_VERSION 1014
#define IDC_ABOUT_DESCRIPTION 1015
