// The title column of a track list gives way to the scroll bar when the rows
// overflow.
#include "player/TrackListColumns.h"

#include <gtest/gtest.h>

TEST(TrackListColumnsFit, titleColumnNarrowsOnceWhenRowsOverflowAFullWidthList)
{
    const struct
    {
        const char *name;
        int rows;
        double slack; // list width less the columns and the 100-twip margin
        bool narrowed;
    } cases[] = {
        {"20 rows, no slack", 20, 0, true}, {"14 rows fit in 3900 twips", 14, 0, false},
        {"15 rows", 15, 0, true},           {"slack of 5.9", 20, 5.9, true},
        {"slack of 6", 20, 6, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TrackListColumns columns{{350, 450, 2395, 650}};
        const double width = 350 + 450 + 2395 + 650 + 100 + c.slack;

        EXPECT_EQ(columns.fitRows(c.rows, width, 3900, 195), c.narrowed);
        EXPECT_EQ(columns.widths[2], c.narrowed ? 2200 : 2395);

        // A second fill leaves a narrowed column as it is.
        columns.fitRows(c.rows, width, 3900, 195);
        EXPECT_EQ(columns.widths[2], c.narrowed ? 2200 : 2395);
    }
}
