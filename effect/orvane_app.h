// The module's application object.
#pragma once

#include "framework/win_app.h"

class COrvaneApp : public CWinApp {
public:
    COrvaneApp();
    BOOL InitInstance() override;
};
