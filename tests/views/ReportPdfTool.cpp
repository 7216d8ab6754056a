// Renders every report layout on a sample catalogue as a PDF, for a look by eye:
//   orvak_report_pdfs <folder>
// scripts/report-pdfs runs it and turns the PDFs into PNG pages.
#include "platform/report/PageRenderer.h"
#include "tests/views/ReportTestCatalogue.h"
#include "views/reports/PreparedReport.h"
#include "views/reports/ReportLayouts.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The application object is created first, because the page renderer draws text with fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The folder is created if it is absent, so a fresh path can be given.
    QDir().mkpath(out.path());
    ReportTestCatalogue c;
    // A few more rows so that groups and pages show.
    for (int i = 1; i <= 40; ++i) {
        // Two-digit numbers keep the sample titles in numeric order when they are sorted as text.
        const QString title = QStringLiteral("Sample Disc %1").arg(i, 2, 10, QLatin1Char('0'));
        // Every third disc is Jazz and the rest are Pop, so grouping by style gives more than one
        // group.
        c.fx.addDisc(title, QStringLiteral("ABBA"), i % 3 ? QStringLiteral("Pop") : QStringLiteral("Jazz"));
        // Every fourth disc (i % 4 == 0) has no magazine and no slot; the others go into Mag B at
        // slot i + 1. Purchase days run from 01 to 28.
        c.place(title, i % 4 ? QVariant(QStringLiteral("Mag B")) : QVariant(), i % 4 ? QVariant(i + 1) : QVariant(),
                9.99 + i, QStringLiteral("2021-06-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        for (int t = 1; t <= 3; ++t)
            c.fx.addTrack(title, t, QStringLiteral("Track %1 of Café «%2»").arg(t).arg(i), t + 1, (i * 7 + t) % 60);
    }
    // Reports built without a view screen of their own use this screen and sort order.
    c.state.CurrentScreen = Screen::Artist;
    c.state.OrderByClause = QStringLiteral(" ORDER BY [Discs].[Artist] ASC, [Discs].[CD Title] ASC");

    QList<QPair<QString, std::shared_ptr<PreparedReport>>> reports;
    const QList<ReportId> all = {
        ReportId::Inventory,  ReportId::CDs,          ReportId::Artists,   ReportId::Styles,
        ReportId::Mags,       ReportId::Songs,        ReportId::ViewCDs,   ReportId::ViewArtists,
        ReportId::ViewStyles, ReportId::ViewMags,     ReportId::ViewSongs, ReportId::AllArtists,
        ReportId::AllCDs,     ReportId::AllMagazines, ReportId::AllStyles, ReportId::AllTracks};
    for (ReportId id : all) {
        const ReportDef &d = ReportCatalog::def(id);
        // A view report switches the screen, and the screen stays switched for the reports that
        // follow it.
        if (d.viewScreen != Screen::None)
            c.state.CurrentScreen = d.viewScreen;
        const BuiltReport built = ReportBuilders::build(id, c.state);
        reports << qMakePair(built.CurrentReport->layout().name, built.CurrentReport);
        // A heading report is written as a PDF of its own, named after its layout.
        if (built.HeadingReport)
            reports << qMakePair(built.HeadingReport->layout().name, built.HeadingReport);
    }
    int failures = 0;
    for (const auto &r : reports) {
        QString error;
        const QString path = out.filePath(r.first + QStringLiteral(".pdf"));
        // Pages are built with today's date, so any dated header shows the day of the run.
        if (!PageRenderer::writePdf(r.second->pages(QDate::currentDate()), path, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(r.first), qPrintable(error));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    return failures == 0 ? 0 : 1;
}
