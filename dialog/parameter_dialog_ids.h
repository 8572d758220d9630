#pragma once
// Resource and control ids of the parameter dialog, shared by its template and its code.
// Plain defines, so that the resource compiler reads them too.

#define IDD_PARAMETERS 101

#define IDC_THRESHOLD_SLIDER 1002
#define IDC_SOFTNESS_SLIDER 1003
#define IDC_THRESHOLD_EDIT 1004
#define IDC_SOFTNESS_EDIT 1005
#define IDC_BIAS_SLIDER 1006
#define IDC_BIAS_EDIT 1007
#define IDC_ZOOM_OUT 1009
#define IDC_ZOOM_IN 1010
#define IDC_ZOOM_LABEL 1011
#define IDC_CANCEL_RESET 1016
// An empty static that takes the focus on a click into the client area, so that the zoom
// keys keep working after a click into the preview.
#define IDC_FOCUS_SINK 1017
