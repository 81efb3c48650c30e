#include "platform/gl/preview_budget.h"

#include <gtest/gtest.h>

#include <string>

namespace bq {
namespace {

// A frame takes a picture while what it has spent, the picture and the drawing after it fit.
TEST(PreviewBudgetTest, AFrameTakesAPictureOnlyWhileItFits) {
    struct Case {
        const char* what;
        double spentMs;    // the frame so far when it asks
        double drawMs;     // the last frame's drawing
        double pictureMs;  // the last picture (< 0: none yet)
        bool room;
    };
    const double k = PreviewBudget::kFrameMs;
    const Case cases[] = {
        {"a quiet frame", 2, 20, 5, true},
        {"exactly full", k - 25, 20, 5, true},
        {"just over", k - 24.9, 20, 5, false},
        {"a long drawing leaves no room", 1, k - 2, 5, false},
        {"a long game frame leaves no room", k - 4, 0, 5, false},
        {"before any picture, the first is reckoned with its compiling", 1,
         k - PreviewBudget::kFirstPictureMs - 1, -1, true},
        {"... and a little more drawing leaves it no room", 1, k - PreviewBudget::kFirstPictureMs, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewBudget budget;
        if (c.pictureMs >= 0) budget.PictureTook(c.pictureMs);
        budget.Drawn(c.drawMs);
        budget.FrameBegins(1000);
        EXPECT_EQ(budget.HasRoom(1000 + c.spentMs), c.room);
    }
}

// Nobody keeps the frames' time (no FrameBegins): every picture has room, as before budgets.
TEST(PreviewBudgetTest, UntimedEveryPictureHasRoom) {
    PreviewBudget budget;
    budget.Drawn(1000);
    budget.PictureTook(1000);
    EXPECT_TRUE(budget.HasRoom(0));
    EXPECT_TRUE(budget.HasRoom(1e9));
}

// On a machine where no frame ever has room, a picture still comes every few frames; a frame
// that did not want one does not count as waiting.
TEST(PreviewBudgetTest, PicturesKeepComingWhenNoFrameHasRoom) {
    PreviewBudget budget;
    budget.Drawn(PreviewBudget::kFrameMs * 2);
    double now = 0;
    std::string taken;
    for (int frame = 0; frame < 10; ++frame) {
        budget.FrameBegins(now);
        if (frame == 4) {
            taken += '-';  // wants none
        } else if (budget.HasRoom(now + 1)) {
            budget.PictureTook(5);
            taken += 'x';
        } else {
            taken += '.';
        }
        now += 100;
    }
    EXPECT_EQ(taken, "..x.-.x..x");
}

// A frame whose room went to compiling takes no picture after it, and has not waited.
TEST(PreviewBudgetTest, AFrameThatCompiledTakesNoPicture) {
    PreviewBudget budget;
    budget.FrameBegins(0);
    ASSERT_TRUE(budget.HasRoom(1));
    budget.Warmed();
    EXPECT_FALSE(budget.HasRoom(1)) << "room to spare, but spent on compiling";

    budget.Drawn(PreviewBudget::kFrameMs * 2);  // no frame has room from here on
    std::string taken;
    for (int frame = 1; frame <= 6; ++frame) {
        budget.FrameBegins(frame * 100.0);
        if (!budget.HasRoom(frame * 100.0 + 1)) {
            taken += '.';
        } else if (frame == 3) {
            budget.Warmed();
            taken += 'w';
        } else {
            budget.PictureTook(5);
            taken += 'x';
        }
    }
    EXPECT_EQ(taken, "..w..x");
}

}  // namespace
}  // namespace bq
