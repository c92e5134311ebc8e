// The GDI wrappers: what an owning wrapper deletes, what a borrowing one leaves, what a
// selection puts back, and that an empty wrapper makes no call.
#include <gtest/gtest.h>

#include "framework/gdi.h"

namespace {

bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(Gdi, OwningObjectsDeleteTheirHandleAndBorrowingOnesLeaveIt) {
    HPEN owned = nullptr;
    HPEN borrowed = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    {
        CPen pen;
        owned = pen.CreatePen(PS_SOLID, 1, RGB(20, 180, 250));
        ASSERT_TRUE(Alive(owned));
        CPenHandle handle(borrowed);
        EXPECT_EQ(static_cast<HPEN>(handle), borrowed);
    }
    EXPECT_FALSE(Alive(owned));
    EXPECT_TRUE(Alive(borrowed));
    DeleteObject(borrowed);

    // Making another object in an owning wrapper deletes the one it held.
    CBrush brush;
    HBRUSH first = brush.CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH second = brush.CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    // Detached, it is the caller's.
    HBRUSH detached = brush.Detach();
    EXPECT_TRUE(brush.IsNull());
    EXPECT_TRUE(Alive(detached));
    DeleteObject(detached);
}

TEST(Gdi, SelectionPutsThePreviousObjectBack) {
    CMemoryDC dc;
    ASSERT_NE(dc.CreateCompatibleDC(nullptr), nullptr);
    HGDIOBJ original = GetCurrentObject(dc, OBJ_PEN);
    CPen outer;
    CPen inner;
    outer.CreatePen(PS_SOLID, 1, RGB(60, 60, 60));
    inner.CreatePen(PS_DOT, 1, RGB(150, 150, 150));
    {
        const CSelectObject first(dc, outer);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(static_cast<HPEN>(outer)));
        {
            const CSelectObject second(dc, inner);
            EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(static_cast<HPEN>(inner)));
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(static_cast<HPEN>(outer)));
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original);
    // Nothing is selected any more, so both pens can go.
    EXPECT_TRUE(outer.DeleteObject());
    EXPECT_TRUE(inner.DeleteObject());
}

TEST(Gdi, DeviceContextsGoWithTheirWrappers) {
    HDC made = nullptr;
    {
        CMemoryDC dc;
        made = dc.CreateCompatibleDC(nullptr);
        ASSERT_TRUE(Alive(made));
        CBitmap bitmap;
        ASSERT_NE(bitmap.CreateCompatibleBitmap(dc, 16, 16), nullptr);
        const CSelectObject selected(dc, bitmap);
        RECT all{0, 0, 16, 16};
        CBrush white;
        white.CreateSolidBrush(RGB(255, 255, 255));
        EXPECT_NE(dc.FillRect(all, white), 0);
    }
    EXPECT_FALSE(Alive(made));
}

TEST(Gdi, EmptyWrappersMakeNoCall) {
    const CDCHandle none;
    RECT rect{0, 0, 10, 10};
    SIZE size{};
    EXPECT_EQ(none.SelectObject(GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(none.MoveTo(1, 1));
    EXPECT_FALSE(none.LineTo(5, 5));
    EXPECT_FALSE(none.Polyline(nullptr, 0));
    EXPECT_FALSE(none.TextOut(0, 0, "x", 1));
    EXPECT_EQ(none.DrawText("x", 1, &rect, 0), 0);
    EXPECT_FALSE(none.GetTextExtent("x", 1, &size));
    EXPECT_FALSE(none.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(none.TransparentBlt(0, 0, 1, 1, nullptr, 0, 0, 1, 1, 0));
    CPen pen;
    EXPECT_FALSE(pen.DeleteObject());
    CMemoryDC dc;
    EXPECT_FALSE(dc.DeleteDC());
    const CClientDC noWindow(nullptr);
    EXPECT_TRUE(noWindow.IsNull());
}

}  // namespace
