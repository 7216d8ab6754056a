/*
 * Builds the bed the Edit screen tests run on: a catalogue with the fault rows, a Jazz style and a
 * Living Room magazine holding the CD Help, a fake main window that plays the main window's state
 * routines, and a view screen and Edit screen registered on it. EditHost opens a data control for
 * each of its four known names on first request and hands the same one back afterwards; every
 * other name goes to the base fake. Tests call open() to load a screen as the navigation bar does,
 * then act with click() and type() and check with value(), message() and count(). Teardown resets
 * the Edit screen, then the views, then the host, so both screens are gone before the host they
 * were given by reference.
 */
#pragma once

#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "editing/EditScreen.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"
#include "tests/views/FakeMainHost.h"
#include "views/ViewScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include <map>
#include <memory>

// The fake main window with the Edit screens' state routines and data controls.
class EditHost : public FakeMainHost
{
public:
    using FakeMainHost::FakeMainHost;
    // The path is kept so that each data control made later opens the same catalogue file.
    explicit EditHost(const QString &path)
        : FakeMainHost(path)
        , m_path(path)
    {
    }
    // The data controls are dropped in the body, before any other member or the base is destroyed.
    ~EditHost() override { m_controls.clear(); }

    dao::DataControl &dataControl(const QString &name) override
    {
        // Maps each control name to its record source: for example, datStyles opens "Music
        // Styles".
        static const QHash<QString, QString> sources = {{QStringLiteral("datProperties"), QStringLiteral("Properties")},
                                                        {QStringLiteral("datArtists"), QStringLiteral("Artists")},
                                                        {QStringLiteral("datStyles"), QStringLiteral("Music Styles")},
                                                        {QStringLiteral("datTracks"), QStringLiteral("Tracks")}};
        if (!sources.contains(name))
            return FakeMainHost::dataControl(name);
        // operator[] inserts an empty pointer on the first request. The control is then made,
        // pointed at the path and refreshed once, so every caller after that shares one control
        // and its position.
        auto &control = m_controls[name];
        if (!control) {
            control = std::make_unique<dao::DataControl>();
            control->setDatabaseName(m_path);
            control->setRecordSource(sources.value(name));
            control->refresh();
        }
        return *control;
    }
    // The buttons are held in QPointer, which turns null if a button is destroyed; this is why
    // every use below checks for null.
    void setEditButtons(QAbstractButton *ok, QAbstractButton *next, QAbstractButton *track) override
    {
        cmdOK = ok;
        cmdNext = next;
        cmdTrack = track;
    }
    // As the main window's state routines set them.
    void Enable_Item_Buttons() override
    {
        // An item is shown: Modify and Delete are on, while New and OK are off until something is
        // edited.
        enable("mnuFileNew", false);
        enable("mnuEditModify", true);
        enable("mnuEditDelete", true);
        if (cmdOK)
            cmdOK->setEnabled(false);
    }
    void Enable_New_Only() override
    {
        enable("mnuFileNew", true);
        enable("mnuEditModify", false);
        enable("mnuEditDelete", false);
        if (cmdOK)
            cmdOK->setEnabled(false);
    }
    void Enable_Commit_Buttons() override
    {
        enable("mnuFileNew", false);
        if (cmdOK)
            cmdOK->setEnabled(true);
        if (cmdNext)
            cmdNext->setEnabled(true);
        // Track is enabled only while it is visible.
        if (cmdTrack && !cmdTrack->isHidden())
            cmdTrack->setEnabled(true);
    }
    bool enabled(const char *item) { return menuItem(QString::fromLatin1(item))->isEnabled(); }
    // The navigation bar's switch as the main window runs it for an Edit screen.
    void ItemClick(ScreenKey item) override
    {
        const QString itemKey = ScreenNames::itemKey(item);
        // Every click is recorded, even one that loads nothing because there is no state or no
        // loader for its key.
        itemClicks.append(itemKey);
        if (!appState || !loader(itemKey))
            return;
        appState->CurrentScreen = item.screen;
        appState->CurrentGroupKey = item.group;
        appState->CurrentMode = ScreenMode::Edit;
        // No where clause from an earlier screen carries into the one being loaded.
        appState->WhereClause.clear();
        loader(itemKey)->loadScreen(item.screen);
    }

    AppState *appState = nullptr;
    QStringList itemClicks;

    QPointer<QAbstractButton> cmdOK, cmdNext, cmdTrack;

private:
    void enable(const char *item, bool on) { menuItem(QString::fromLatin1(item))->setEnabled(on); }
    QString m_path;
    std::map<QString, std::unique_ptr<dao::DataControl>> m_controls;
};

// A catalogue with the rows that show faults, the fake window, and the Edit screens on it.
struct EditHarness
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    AppState state;
    std::unique_ptr<EditHost> host;
    std::unique_ptr<ViewScreen> views;
    std::unique_ptr<EditScreen> edit;
    MessageBoxScript boxes;

    EditHarness()
    {
        fx.addFaultRows();
        fx.addStyle(QStringLiteral("Jazz"));
        fx.addMagazine(QStringLiteral("Living Room"), 12);
        // The CD Help gets a display, price, date and magazine slot, so its fields are not empty
        // and deleting the magazine has an assignment to remove.
        fx.database()->execute(
            QStringLiteral("UPDATE [Discs] SET [CD Player Display] = 'HELP', [Purchase Price] = 12.5,"
                           " [Purchase Date] = '2001-02-03', [Magazine] = 'Living Room', [Slot] = 4"
                           " WHERE [CD Title] = 'Help'"));
        state.DatabasePath = fx.path();
        state.CatalogueDb = fx.database();
        state.EditFrameLeft = 4000;
        host = std::make_unique<EditHost>(fx.path());
        host->appState = &state;
        // A fixed size gives the list real row rectangles, which click() needs for the point it
        // presses.
        host->list(QStringLiteral("lvwEdit"))->setGeometry(8, 40, 300, 400);
        views = std::make_unique<ViewScreen>(*host, *host, *host, *host, *host, state);
        views->registerWith();
        edit = std::make_unique<EditScreen>(*host, *host, *host, *host, *host, state);
        // The item the Edit screen returns is written straight into the view screen's ReturnItem.
        edit->setReturnItemSink([this](const QString &item) { views->ReturnItem = item; });
        edit->registerWith();
    }
    ~EditHarness()
    {
        edit.reset();
        views.reset();
        host.reset();
    }

    // The navigation bar's switch to an Edit screen.
    void open(const QString &screen)
    {
        state.CurrentScreen = ScreenNames::screenNamed(screen);
        state.CurrentGroupKey = ScreenGroup::Edit;
        state.CurrentMode = ScreenMode::Edit;
        state.WhereClause.clear();
        // The loader key is "3" followed by the screen name, for example "3Music Style". Pending
        // events are then run so queued work from the load is finished.
        host->loader(QStringLiteral("3") + screen)->loadScreen(state.CurrentScreen);
        QCoreApplication::processEvents();
    }
    QTreeWidget &list() const { return *edit->lvwEdit(); }
    QStringList rowTexts(QTreeWidget *tree = nullptr, int column = 0) const
    {
        QTreeWidget *t = tree ? tree : edit->lvwEdit();
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out.append(t->topLevelItem(i)->text(column));
        return out;
    }
    QTreeWidgetItem *row(const QString &text) const
    {
        const auto found = list().findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    // A click on a row: the press, then the list's item click.
    void click(const QString &text)
    {
        QTreeWidgetItem *item = row(text);
        // The press comes first, at the row's centre, then the current item and the display, in
        // the order a real click produces.
        edit->lvwEdit_MouseDown(Qt::LeftButton, list().visualItemRect(item).center());
        list().setCurrentItem(item);
        edit->Display_Edit_Item();
    }
    QString field(const char *name) const { return edit->box(QString::fromLatin1(name))->text(); }
    void type(const char *name, const QString &text)
    {
        QLineEdit *box = edit->box(QString::fromLatin1(name));
        box->setText(text);
        // setText does not emit textEdited, so it is emitted by hand to run the handlers that
        // typing would.
        emit box->textEdited(text);
    }
    QVariant value(const QString &sql, const QVariantList &args = {}) const
    {
        auto rs = fx.database()->openRecordset(sql, args);
        // The result is the first column of the first row, or a null QVariant when the query
        // returns no rows.
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->close();
        return v;
    }
    QString message() const { return host->panelText(QStringLiteral("sbrEdit"), QStringLiteral("Message")); }
    QString count() const { return host->panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count")); }
};
