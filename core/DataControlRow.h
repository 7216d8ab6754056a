#pragma once

#include "core/RowAccess.h"

namespace dao {
class DataControl;
}

// The current row of a data control as a RowAccess: the shared routines read and
// write it without knowing the engine. The data control's recordset is opened on
// first use. Engine failures are caught: a read gives Null, a write gives false,
// and the failure's number and text stay in errorNumber() and errorText().
class DataControlRow : public RowAccess
{
public:
    explicit DataControlRow(dao::DataControl &control);

    QVariant value(const QString &field) const override;
    bool edit() override;
    bool setValue(const QString &field, const QVariant &value) override;
    bool update() override;
    void cancelUpdate() override;
    QString errorText() const override { return m_errorText; }

    int errorNumber() const { return m_errorNumber; }

private:
    template<typename Action>
    bool attempt(Action action) const;

    dao::DataControl &m_control;
    mutable int m_errorNumber = 0;
    mutable QString m_errorText;
};
