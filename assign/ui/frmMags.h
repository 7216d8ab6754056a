#pragma once

#include "editing/store/MagazineStore.h"
#include "core/HelpTopicNumbers.h"

#include <QWidget>

class AppState;
class AssignmentContext;
class HostHelp;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Magazine Assignment window: a tool window above the main window in which
// the user chooses a magazine (cmbMags), sees one row per slot with its disc
// (lvwMags), drops discs from the main window on slots, drags them out onto the
// frame (fraMags), moves them to neighbouring slots and clears the magazine.
class frmMags : public QWidget
{
    Q_OBJECT

public:
    frmMags(AppState &state, AssignmentContext &context, HostHelp &help, QWidget *parent = nullptr);
    ~frmMags() override;

    // Places the window, lists the magazines and chooses the first one to show.
    void Load();
    // The magazine chosen in cmbMags ("" when none).
    QString chosenMagazine() const;
    // Rebuilds the slot list of the chosen magazine and stores the choice.
    void Fill_Current_Magazine();

    void cmdClear_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    // A disc dropped on the slot (1-based); a disc dragged out of its slot.
    void dropOnSlot(const QString &title, int slot);
    void dropOnFrame(const QString &title);

    QComboBox *cmbMags() const { return m_cmbMags; }
    QTreeWidget *lvwMags() const { return m_lvwMags; }
    QFrame *fraMags() const { return m_fraMags; }
    QPushButton *cmdUp() const { return m_cmdUp; }
    QPushButton *cmdDown() const { return m_cmdDown; }
    QPushButton *cmdClear() const { return m_cmdClear; }
    QPushButton *cmdClose() const { return m_cmdClose; }
    // The title shown in a slot (1-based).
    QString slotTitle(int slot) const;
    // The selected slot, 0 when none.
    int selectedSlot() const;

    static constexpr int HelpTopic = ::HelpTopic::MagazineAssignmentWindow;

signals:
    // Every closing, whoever closes the window.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void connectDrags();
    void offerHelp();
    void choose(const QString &magazine);
    void showStoredTitles();
    void enableMoves();
    void selectSlot(int slot);
    void swapWithPrevious(int slot);
    QTreeWidgetItem *slotAt(const QPoint &point) const;
    template<typename Action>
    void guarded(Action action);

    AppState &m_state;
    AssignmentContext &m_context;
    HostHelp &m_help;
    MagazineStore m_store;
    bool m_filling = false;

    QFrame *m_fraMags = nullptr;
    QComboBox *m_cmbMags = nullptr;
    QTreeWidget *m_lvwMags = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QLabel *m_lblMove = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QPushButton *m_cmdClear = nullptr;
};
