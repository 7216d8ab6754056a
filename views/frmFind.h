#pragma once

#include "core/HelpTopicNumbers.h"
#include "views/FindFilter.h"

#include <QDialog>

#include <functional>

class AppState;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The Find dialog: a small modeless window above all others that narrows the
// shown View or Edit list to the rows whose value under one heading begins with,
// ends with or contains a text. Its product is the filter (kept as a structure,
// and as the SQL piece WhereClause rendered from it with the text quoted and
// escaped) and FindField, which the loaders name in the screen heading.
class frmFind : public QDialog
{
    Q_OBJECT

public:
    // What the dialog reaches outside itself.
    struct Links
    {
        std::function<QStringList()> viewHeadings; // lvwView's column headings
        std::function<QStringList()> editHeadings; // lvwEdit's column headings
        std::function<void()> Load_View;
        std::function<void()> Load_Edit;
        std::function<void(int topic)> showHelp;
        std::function<void(QWidget *target, int topic, bool disableTarget)> whatsThis;
    };

    frmFind(AppState &state, FindFilter &filter, Links links, QWidget *parent = nullptr);
    ~frmFind() override;

    // Sets the heading buttons for the current screen (once per screen and group).
    void Activate_Items();

    // Controls, for the screens' wiring and for tests.
    QLineEdit *txtFind() const { return m_txtFind; }
    QRadioButton *optStart() const { return m_optStart; }
    QRadioButton *optEnd() const { return m_optEnd; }
    QRadioButton *optInclude() const { return m_optInclude; }
    QToolButton *optField(int index) const;
    QPushButton *cmdFind() const { return m_cmdFind; }
    QPushButton *cmdClose() const { return m_cmdClose; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }

    static constexpr int HelpTopic = ::HelpTopic::FindDialog;

public slots:
    void cmdFind_Click();
    void reject() override; // Escape: Close

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void placeAtBottomRight();
    void optField_Click(int index);
    void selectHeading(int index);
    void Check_Find_Entry();
    void refuse(const QString &text);
    FindFilter::Position position() const;

    AppState &m_state;
    FindFilter &m_filter;
    Links m_links;
    Screen FindLastScreen = Screen::None;
    ScreenGroup FindLastGroupKey = ScreenGroup::None;

    QLabel *m_lblDisp = nullptr;
    QLineEdit *m_txtFind = nullptr;
    QGroupBox *m_fraWhere = nullptr;
    QRadioButton *m_optStart = nullptr;
    QRadioButton *m_optEnd = nullptr;
    QRadioButton *m_optInclude = nullptr;
    QGroupBox *m_fraType = nullptr;
    QButtonGroup *m_fields = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QPushButton *m_cmdHelp = nullptr;
};
