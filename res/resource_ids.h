// Identifiers of the module's resources and of the dialog's controls, shared by the
// resource script and the code.
#pragma once

#define IDD_DIALOGPLUG 14000
#define IDI_ORVANE 14000

#define IDC_KIND_LIST 14000
#define IDC_TYPE_LIST 14001
#define IDC_LENGTH 14002
#define IDC_OK_BUTTON 14003
#define IDC_SMOOTHING 14004
#define IDC_FULL 14005
#define IDC_SAMPLE_RATE 14006
#define IDC_BUFFERING 14007
#define IDC_PHASE 14008
#define IDC_DRAG_CHART 14009
#define IDC_ZOOM_CHART 14010
#define IDC_MAX_Y 14011
#define IDC_MIN_Y 14012
#define IDC_MAX_X 14013
#define IDC_MIN_X 14014
#define IDC_FIRST_TRACE 14015
#define IDC_LAST_TRACE 14016
#define IDC_RECORDING 14017
#define IDC_WINDOWING 14018
#define IDC_DRAG_WINDOW 14019
#define IDC_LENGTH_LABEL 14020
#define IDC_SMOOTHING_LABEL 14021
#define IDC_WINDOWING_LABEL 14022
#define IDC_MAX_Y_LABEL 14023
#define IDC_MIN_Y_LABEL 14024
#define IDC_MAX_X_LABEL 14025
#define IDC_MIN_X_LABEL 14026
#define IDC_SAMPLE_RATE_LABEL -1

// The chart window's control identifier is this plus the instance number.
#define IDC_CHART_BASE 12000
