#pragma once

#include "editing/store/PlayListStore.h"
#include "core/HelpTopicNumbers.h"

#include <QWidget>

class AppState;
class AssignmentContext;
class HostHelp;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Custom Play List Assignment window: the custom play list of the disc on
// the player, built by dropping tracks from the player list on its rows (the
// last row appends), reordered with the arrow buttons, pruned by dragging
// entries out onto the frame and emptied by Clear. Every change is stored at
// once, by the disc's title, in the entry's place in the stored list.
class frmPlayList : public QWidget
{
    Q_OBJECT

public:
    frmPlayList(AppState &state, AssignmentContext &context, HostHelp &help, const QString &title,
                QWidget *parent = nullptr);
    ~frmPlayList() override;

    void Load();
    void Fill_Play_List();

    void cmdUp_Click();
    void cmdDown_Click();
    void cmdClear_Click();
    // A track dropped on a row (0-based, the last row appends); an entry (by its
    // place in the stored list) dragged out.
    void dropTrack(int track, int row);
    void removeEntry(int position);

    const QString &discTitle() const { return m_store.title(); }
    // Whether the stored list holds any entry.
    bool hasEntries() const;

    QTreeWidget *lvwList() const { return m_lvwList; }
    QFrame *fraList() const { return m_fraList; }
    QPushButton *cmdUp() const { return m_cmdUp; }
    QPushButton *cmdDown() const { return m_cmdDown; }
    QPushButton *cmdClear() const { return m_cmdClear; }
    QPushButton *cmdClose() const { return m_cmdClose; }
    QLabel *lblMove() const { return m_lblMove; }
    // The "Slot" texts of the rows, the last row's "?" included.
    QStringList slotTexts() const;

    static constexpr int HelpTopic = ::HelpTopic::CustomPlayListAssignmentWindow;
    static QString addRowTitle() { return QStringLiteral("Add new track here"); }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void connectDrags();
    void offerHelp();
    int positionOf(const QTreeWidgetItem *row) const;
    bool isAddRow(const QTreeWidgetItem *row) const;
    void selectRow(int row);
    template<typename Action>
    void guarded(Action action);

    AppState &m_state;
    AssignmentContext &m_context;
    HostHelp &m_help;
    PlayListStore m_store;

    QFrame *m_fraList = nullptr;
    QTreeWidget *m_lvwList = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QLabel *m_lblMove = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QPushButton *m_cmdClear = nullptr;
};
