#pragma once

#include <QString>

namespace dao {
class Database;
}

// Brings the option and layout tables of an installed catalogue to the current layout:
// Properties from 13 to 18 fields (with Player App widened from 50 to 150 characters and
// moved last), Appearance from 46 to 50 fields, and the option defaults written into a
// Properties row whose Volume is Null. A catalogue in the current layout is left as it is.
//
// Each table is upgraded in one transaction of its own, so a failure leaves that table in
// the layout and with the values it had before (Player App included). Failures reach the
// caller as dao::Error.
class SchemaUpgrade
{
public:
    static constexpr int earlierPropertiesFields = 13;
    static constexpr int earlierAppearanceFields = 46;
    static constexpr int earlierPlayerAppSize = 50;
    static constexpr int playerAppSize = 150;
    // Wide enough for the folders of this platform.
    static constexpr int exportPathSize = 255;

    // programFolder: the folder whose "Export" subfolder is the default export path.
    SchemaUpgrade(dao::Database &catalogueDb, QString programFolder);

    void Upgrade_Database_Schema();

private:
    void upgradeProperties();
    void appendPropertiesFields();
    void widenPlayerApp();
    void writeOptionDefaults();
    void upgradeAppearance();

    dao::Database &m_db;
    QString m_programFolder;
};
