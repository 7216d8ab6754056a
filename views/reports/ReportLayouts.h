#pragma once

#include "platform/report/ReportLayout.h"

#include <QStringList>

// The layouts built into the program. Each function builds its layout afresh.
namespace ReportLayouts {

ReportLayout rptInventory();
ReportLayout rptCDs();
ReportLayout rptArtists();
ReportLayout rptStyles();
ReportLayout rptMags();
ReportLayout rptSongs();
ReportLayout rptViewCDs();
ReportLayout rptViewArtists();
ReportLayout rptViewStyles();
ReportLayout rptViewMags();
ReportLayout rptViewSongs();

ReportLayout rptAllArtists();
ReportLayout rptAllCDs();
ReportLayout rptAllMagazines();
ReportLayout rptAllStyles();
ReportLayout rptAllTracks();

ReportLayout rptHdgArtists();
ReportLayout rptHdgCDs();
ReportLayout rptHdgMagazines();
ReportLayout rptHdgStyles();
ReportLayout rptHdgTracks();

// The heading texts of a heading layout's page header, left to right.
QStringList headingsOf(const ReportLayout &headingLayout);

// The catalogue's declared kind of a field, by name.
ReportField field(const QString &name);

} // namespace ReportLayouts
