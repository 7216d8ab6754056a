// A tool tip of a text from outside the program shows that text as typed.
#include "core/ui/PlainToolTip.h"
#include "tests/fixtures/ShownText.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The height of the tip that shows lines plain lines.
int plainTipHeight(QWidget *widget, int lines)
{
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("x");
    widget->setToolTip(text.join(QLatin1Char('\n')));
    ShownText::toolTip(widget, QPoint(5, 5));
    const QLabel *label = ShownText::toolTipLabel();
    return label ? label->height() : -1;
}

TEST(PlainToolTip, showsTheTextAsTyped_onItsOwnLines)
{
    QWidget widget;
    widget.resize(200, 100);
    QString words;
    for (int i = 0; i < 12; ++i)
        words += QStringLiteral(" word");
    const QString texts[] = {
        QStringLiteral("<b>x</b>"),
        QStringLiteral("a < b & c"),
        QStringLiteral("<font size=7>big</font>"),
        QStringLiteral("&lt;b&gt; typed as entities"),
        QStringLiteral("  <i>lead</i> and  trail  "),
        QStringLiteral("<b>Side one</b>\nSide  two"),
        QStringLiteral("<b>one line") + words,
        QStringLiteral("Dark Side of the Moon"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        widget.setToolTip(plainToolTip(text));
        const ShownText::Shown shown = ShownText::toolTip(&widget, QPoint(5, 5));
        ASSERT_TRUE(shown.found);
        EXPECT_EQ(shown.text, text);
        EXPECT_FALSE(shown.formatted);
        // A plain tip's lines: not wrapped into a block, not run together.
        const int height = ShownText::toolTipLabel()->height();
        EXPECT_EQ(height, plainTipHeight(&widget, int(text.count(QLatin1Char('\n'))) + 1));
    }
}

// A text Qt shows as plain anyway is the tip itself: its tip looks as before.
TEST(PlainToolTip, aTextThatIsNoMarkupIsTheTipUnchanged)
{
    for (const QString &text : {QStringLiteral("Dark Side of the Moon"), QStringLiteral("a < b & c"),
                                QStringLiteral("Print (Office)"), QStringLiteral("Line one\nLine two"), QString()})
        EXPECT_EQ(plainToolTip(text), text) << text.toStdString();
}

} // namespace
