// Walks every window of the program and checks that each one-line text box in it
// (a line edit, an editable combo box's, a list cell's editor) keeps to one line: a
// line break or tab put in becomes a blank, and its length limit keeps whole
// characters only. A box added without that treatment fails here.
#include "tests/mainwindow/WindowWalk.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

#include <gtest/gtest.h>

// Names the window in a failure message.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}

namespace {

QString visible(QString text)
{
    return text.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', "\\r");
}

// What keeps the box from being a one-line box, or an empty text. The box is not
// changed: its validator is asked what it makes of a text.
QString oneLineFault(const QLineEdit *box)
{
    if (box->maxLength() != 32767)
        return QStringLiteral("its maxLength %1 cuts a text by units, before any check").arg(box->maxLength());
    const QValidator *validator = box->validator();
    if (!validator)
        return QStringLiteral("it has no one-line validator");
    // Each break alone, so that it fits the shortest limit.
    for (const char16_t *lineBreak : {u"\t", u"\n", u"\r", u"\r\n", u"\v", u"\f", u"\u0085", u"\u2028", u"\u2029"}) {
        QString text = QString::fromUtf16(lineBreak);
        int pos = int(text.size());
        if (validator->validate(text, pos) != QValidator::Invalid && text != QStringLiteral(" "))
            return QStringLiteral("it keeps line breaks or tabs: ") + visible(text);
    }
    // Its limit: what is left of a text longer than any box holds.
    QString longest(40000, u'1');
    int pos = int(longest.size());
    validator->validate(longest, pos);
    const int limit = int(longest.size());
    if (limit > 32767)
        return QStringLiteral("it has no limit at all");
    if (limit < 32767) {
        const QString kept(limit - 1, u'1');
        QString cut = kept + QString::fromUtf16(u"\U0001F600");
        pos = int(cut.size());
        if (validator->validate(cut, pos) != QValidator::Invalid && cut != kept)
            return QStringLiteral("its limit of %1 cuts a character in two").arg(limit);
    }
    return {};
}

QString describe(const QWidget *window, const QLineEdit *box)
{
    QString path = box->objectName();
    for (const QWidget *w = box->parentWidget(); w && w != window; w = w->parentWidget())
        path = (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
               u'/' + path;
    return window->objectName() + u'/' + path;
}

// Every one-line box fault of the window: its line edits, shown or not, and the
// editor that each list or table the user can edit opens on a cell.
QStringList faultsOf(QWidget *window)
{
    QStringList faults;
    const auto check = [&](const QLineEdit *box) {
        if (const QString fault = oneLineFault(box); !fault.isEmpty())
            faults.append(describe(window, box) + QStringLiteral(": ") + fault);
    };
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        check(box);
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (view->editTriggers() == QAbstractItemView::NoEditTriggers || !model)
            continue;
        for (int row = 0; row < std::min(model->rowCount(), 3); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (!(model->flags(index) & Qt::ItemIsEditable))
                    continue;
                const QList<QLineEdit *> before = view->findChildren<QLineEdit *>();
                view->edit(index);
                for (QLineEdit *editor : view->findChildren<QLineEdit *>()) {
                    if (before.contains(editor))
                        continue;
                    check(editor);
                    QTest::keyClick(editor, Qt::Key_Escape);
                }
            }
        }
    }
    return faults;
}

class OneLineWalk : public ::testing::TestWithParam<QString>
{};

TEST_P(OneLineWalk, everyTextBox_keepsToOneLine_andCutsAtWholeCharacters)
{
    WindowWalk walk;
    QWidget *window = walk.open(GetParam());
    ASSERT_NE(window, nullptr) << "cannot open " << GetParam().toStdString();
    for (const QString &fault : faultsOf(window))
        ADD_FAILURE() << fault.toStdString();
    walk.close(window);
}

std::string testName(const ::testing::TestParamInfo<QString> &info)
{
    std::string name;
    for (const QChar c : info.param)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, OneLineWalk, ::testing::ValuesIn(WindowWalk::names()), testName);

// The walk finds a box made the plain way, one limited by maxLength, and one whose
// line breaks stay.
TEST(OneLineWalkProof, aBoxWithoutTheTreatment_isReported)
{
    WindowWalk walk;
    QWidget *window = walk.open(QStringLiteral("frmFind on View Artist"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(faultsOf(window), QStringList());

    auto *plain = new QLineEdit(window);
    plain->setObjectName(QStringLiteral("txtPlain"));
    auto *limited = new QLineEdit(window);
    limited->setObjectName(QStringLiteral("txtLimited"));
    limited->setValidator(window->findChild<QLineEdit *>(QStringLiteral("txtFind"))->validator());
    limited->setMaxLength(20);
    auto *accepting = new QLineEdit(window);
    accepting->setObjectName(QStringLiteral("txtAccepting"));
    accepting->setValidator(new QRegularExpressionValidator(accepting));
    const QStringList faults = faultsOf(window);
    ASSERT_EQ(faults.size(), 3) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("txtPlain: it has no one-line validator")));
    EXPECT_TRUE(faults[1].contains(QStringLiteral("txtLimited: its maxLength 20")));
    EXPECT_TRUE(faults[2].contains(QStringLiteral("txtAccepting: it keeps line breaks")));
    walk.close(window);
}

} // namespace
