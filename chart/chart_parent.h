// What the chart window needs from the dialog it lives in. User-interface thread only.
#pragma once

class ChartParent {
public:
    // OpBeginChange and OpEndChange through the effect's host callback, so that no Process
    // call reads what the chart is reading; false when there is no effect to ask.
    virtual bool BeginHostChange() = 0;
    virtual bool EndHostChange() = 0;
    // Shows the chart's four limits in the axis fields; with apply, also hands each back.
    virtual void RefreshAxisFields(bool apply) = 0;

protected:
    ~ChartParent() = default;
};
