/*
 * Builds a catalogue with the upgraded layout, points the shared AppState at it, and puts the View
 * screens on a fake main host. A test can then switch screens the way the navigation bar does and
 * read back the list model, its tree view and the status-bar count. The constructor's order
 * matters: the host needs the fixture's path, and the View screens are built on references to the
 * host and the state. That is why the destructor drops the screens before the host.
 */
#pragma once

#include "core/AppState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"
#include "tests/views/FakeMainHost.h"
#include "views/ViewListModel.h"
#include "views/ViewScreen.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTreeView>

#include <memory>

// A catalogue, the shared state, a fake main window and the View screens on it.
struct ViewScreenHarness
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    AppState state;
    std::unique_ptr<FakeMainHost> host;
    std::unique_ptr<ViewScreen> views;

    ViewScreenHarness()
    {
        state.DatabasePath = fx.path();
        state.CatalogueDb = fx.database();
        host = std::make_unique<FakeMainHost>(fx.path());
        // Registration is what lets open() find this object under host->loader("2" + screen name).
        views = std::make_unique<ViewScreen>(*host, *host, *host, *host, *host, state);
        views->registerWith();
    }
    ~ViewScreenHarness()
    {
        views.reset();
        host.reset();
    }

    void placeDisc(const QString &title, const QString &magazine, int slot)
    {
        // Parameters bind by position: magazine, then slot, then title. A title that matches no
        // disc updates nothing.
        fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = ?, [Slot] = ? WHERE [CD Title] = ?"),
                               {magazine, slot, title});
    }

    // The navigation bar's switch to a View screen.
    void open(const QString &screen)
    {
        state.LoadState.clear();
        state.CurrentScreen = ScreenNames::screenNamed(screen);
        state.CurrentGroupKey = ScreenGroup::View;
        state.CurrentMode = ScreenMode::View;
        state.WhereClause.clear();
        // The screen must be one of the registered View names, since the loader returned here is
        // called without a check.
        host->loader(QStringLiteral("2") + screen)->loadScreen(state.CurrentScreen);
        // Lets queued work from the load finish before the test asserts.
        QCoreApplication::processEvents();
    }

    ViewListModel &model() const { return *views->model(); }
    QTreeView &list() const { return *views->lvwView(); }

    // Every row as its shown cells.
    QList<QStringList> rows() const
    {
        QList<QStringList> out;
        for (int r = 0; r < model().rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model().columnCount(); ++c)
                cells.append(model().index(r, c).data().toString());
            out.append(cells);
        }
        return out;
    }
    QStringList rowTexts() const
    {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r)
            out.append(model().rowText(r));
        return out;
    }
    QString count() const { return host->panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count")); }
};
