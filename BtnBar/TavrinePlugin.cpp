/*
 * Creates a BtnBar only for the id Tavrine.BtnBar, in any letter case.
 */
#include "BtnBar/TavrinePlugin.h"

#include "BtnBar/BtnBar.h"

QWidget *TavrinePlugin::CreateControl(const QString &progId, QWidget *parent)
{
    if (progId.compare(QLatin1String("Tavrine.BtnBar"), Qt::CaseInsensitive) == 0)
        return new BtnBar(parent);
    return nullptr;
}
