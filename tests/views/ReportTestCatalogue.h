#pragma once

#include "core/AppState.h"
#include "platform/dao/Database.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <memory>

// A small catalogue for the reports: two magazines, four discs (one in no magazine, titles
// that differ in letter case only at the start), tracks with minutes and seconds around the
// leading-zero edge, one Null track title and one magazine whose Slots is Null.
class ReportTestCatalogue
{
public:
    explicit ReportTestCatalogue(CatalogueFixture::Layout layout = CatalogueFixture::Layout::Earlier)
        : fx(layout)
    {
        fx.addMagazine(QStringLiteral("Mag A"));
        fx.addMagazine(QStringLiteral("Mag B"), 12);
        // A magazine without a number of slots, as older catalogues hold.
        fx.database()->execute(QStringLiteral("UPDATE [Magazines] SET [Slots] = NULL WHERE [Magazine] = 'Mag A'"));
        fx.addArtist(QStringLiteral("Beatles, The"), QStringLiteral("The Beatles"));
        fx.addArtist(QStringLiteral("ABBA"), QStringLiteral("ABBA"));
        fx.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("Beatles, The"), QStringLiteral("Rock"));
        fx.addDisc(QStringLiteral("abba gold"), QStringLiteral("ABBA"), QStringLiteral("Pop"));
        fx.addDisc(QStringLiteral("Zebra"), QStringLiteral("ABBA"), QStringLiteral("Pop"));
        fx.addDisc(QStringLiteral("Bach"), QStringLiteral("*Unknown Artist*"), QStringLiteral("Classical"));
        place(QStringLiteral("Abbey Road"), QStringLiteral("Mag A"), 3, 12.99, QStringLiteral("2020-01-05"));
        place(QStringLiteral("abba gold"), QStringLiteral("Mag B"), 1, 0.10, QVariant());
        place(QStringLiteral("Zebra"), QVariant(), QVariant(), 0.20, QVariant());
        place(QStringLiteral("Bach"), QStringLiteral("Mag A"), 1, QVariant(), QVariant());
        fx.addTrack(QStringLiteral("Abbey Road"), 1, QStringLiteral("Come Together"), 4, 5);
        fx.addTrack(QStringLiteral("Abbey Road"), 2, QStringLiteral("Something"), 4, 10);
        fx.addTrack(QStringLiteral("Abbey Road"), 3, QStringLiteral("x"), 4, 59);
        fx.database()->execute(QStringLiteral(
            "UPDATE [Tracks] SET [Track Title] = NULL WHERE [CD Title] = 'Abbey Road' AND [Track Number] = 3"));
        fx.addTrack(QStringLiteral("Bach"), 1, QStringLiteral("Air"), 3, 0);

        state.CatalogueDb = fx.database();
        state.DatabasePath = fx.path();
        state.PrinterName = QStringLiteral("PDF");
    }

    void place(const QString &title, const QVariant &magazine, const QVariant &slot, const QVariant &price,
               const QVariant &date)
    {
        fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = ?, [Slot] = ?, [Purchase Price] = ?,"
                                              " [Purchase Date] = ? WHERE [CD Title] = ?"),
                               {magazine, slot, price, date, title});
    }

    CatalogueFixture fx;
    AppState state;
};
