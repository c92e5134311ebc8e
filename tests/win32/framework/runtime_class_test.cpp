// Run-time class information: each class's own name and its whole chain of bases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"

namespace {

class ChartLike : public CWnd {
    DECLARE_DYNAMIC(ChartLike)
};
IMPLEMENT_DYNAMIC(ChartLike, CWnd)

class NumericField : public CEdit {
    DECLARE_DYNAMIC(NumericField)
};
IMPLEMENT_DYNAMIC(NumericField, CEdit)

class PlainCommandTarget : public CCmdTarget {};  // declares nothing: reports its base's name

std::vector<std::string> Chain(const CObject& object) {
    std::vector<std::string> names;
    for (const CRuntimeClass* c = object.GetRuntimeClass(); c; c = c->baseClass) names.push_back(c->className);
    return names;
}

using Names = std::vector<std::string>;

TEST(RuntimeClassTest, EachClassReportsItsNameAndBaseChain) {
    CCmdTarget target;
    CWnd window;
    CDialog dialog(100);
    CEdit edit;
    CComboBox combo;
    CButton button;
    ChartLike chart;
    NumericField field;
    PlainCommandTarget plain;
    const struct {
        const CObject& object;
        Names chain;
    } cases[] = {
        {target, {"CCmdTarget", "CObject"}},
        {window, {"CWnd", "CCmdTarget", "CObject"}},
        {dialog, {"CDialog", "CWnd", "CCmdTarget", "CObject"}},
        {edit, {"CEdit", "CWnd", "CCmdTarget", "CObject"}},
        {combo, {"CComboBox", "CWnd", "CCmdTarget", "CObject"}},
        {button, {"CButton", "CWnd", "CCmdTarget", "CObject"}},
        {chart, {"ChartLike", "CWnd", "CCmdTarget", "CObject"}},
        {field, {"NumericField", "CEdit", "CWnd", "CCmdTarget", "CObject"}},
        {plain, {"CCmdTarget", "CObject"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Chain(c.object), c.chain);
}

TEST(RuntimeClassTest, IsKindOfFollowsTheChainOnly) {
    NumericField field;
    CDialog dialog(100);
    const CObject& asObject = field;
    const struct {
        const CObject& object;
        const CRuntimeClass* of;
        bool expected;
    } cases[] = {
        {asObject, RUNTIME_CLASS(NumericField), true},
        {asObject, RUNTIME_CLASS(CEdit), true},
        {asObject, RUNTIME_CLASS(CWnd), true},
        {asObject, RUNTIME_CLASS(CCmdTarget), true},
        {asObject, RUNTIME_CLASS(CObject), true},
        {asObject, RUNTIME_CLASS(CComboBox), false},
        {asObject, RUNTIME_CLASS(CDialog), false},
        {asObject, RUNTIME_CLASS(ChartLike), false},
        {asObject, nullptr, false},
        {dialog, RUNTIME_CLASS(CWnd), true},
        {dialog, RUNTIME_CLASS(CEdit), false},
        {dialog, RUNTIME_CLASS(NumericField), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object.IsKindOf(c.of), c.expected)
            << c.object.GetRuntimeClass()->className << " of " << (c.of ? c.of->className : "null");
}

TEST(RuntimeClassTest, RootHasNoBase) {
    EXPECT_STREQ(RUNTIME_CLASS(CObject)->className, "CObject");
    EXPECT_EQ(RUNTIME_CLASS(CObject)->baseClass, nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
}

}  // namespace
