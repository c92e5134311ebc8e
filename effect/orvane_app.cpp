/*
 * Supplies the static application object; InitInstance reports success whatever the base class
 * returns.
 */
#include "effect/orvane_app.h"

COrvaneApp::COrvaneApp() : CWinApp(nullptr) {}

BOOL COrvaneApp::InitInstance() {
    CWinApp::InitInstance();
    return TRUE;
}

static COrvaneApp theApp;
