/*
 * Builds engine errors from their numbers. make looks up the standard description template for a
 * number, puts its argument in place of the marker, and constructs an Error that keeps the number
 * and the text apart. The runtime_error message joins both as "number: description".
 */
#include "platform/dao/Error.h"

#include <QHash>

namespace dao {

namespace {

QString standardText(int number)
{
    // The table is built on the first call and shared by every later one. A "|" marks where make
    // puts its argument, and texts without a "|" ignore the argument.
    static const QHash<int, QString> texts = {
        {ErrorCode::Reserved, QStringLiteral("Reserved error (|).")},
        {ErrorCode::InvalidArgument, QStringLiteral("Invalid argument: |.")},
        {ErrorCode::ObjectExists, QStringLiteral("Object '|' already exists.")},
        {ErrorCode::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")},
        {ErrorCode::NoCurrentRecord, QStringLiteral("No current record.")},
        {ErrorCode::DuplicateKey,
         QStringLiteral("The changes you requested to the table were not successful because they would create "
                        "duplicate values in the index, primary key, or relationship.")},
        {ErrorCode::FileNotFound, QStringLiteral("Could not find file '|'.")},
        {ErrorCode::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only.")},
        {ErrorCode::NotValidPassword, QStringLiteral("Not a valid password.")},
        {ErrorCode::NoTransaction,
         QStringLiteral("You tried to commit or roll back a transaction without first beginning a transaction.")},
        {ErrorCode::InvalidPath, QStringLiteral("'|' is not a valid path.")},
        {ErrorCode::FileInUse, QStringLiteral("Could not use '|'; file already in use.")},
        {ErrorCode::NullKey, QStringLiteral("Index or primary key cannot contain a Null value.")},
        {ErrorCode::SyntaxError, QStringLiteral("Syntax error in query: |")},
        {ErrorCode::NoSuchTableOrQuery,
         QStringLiteral("The database engine cannot find the input table or query '|'.")},
        {ErrorCode::NotValidBookmark, QStringLiteral("Not a valid bookmark.")},
        {ErrorCode::FieldTooSmall,
         QStringLiteral("The field '|' is too small to accept the amount of data you attempted to add.")},
        {ErrorCode::RecordDeleted, QStringLiteral("Record is deleted.")},
        {ErrorCode::FieldDefinedTwice, QStringLiteral("Cannot define field '|' more than once.")},
        {ErrorCode::RelatedRecordsExist,
         QStringLiteral("The record cannot be deleted or changed because table '|' includes related records.")},
        {ErrorCode::RelatedRecordRequired,
         QStringLiteral("You cannot add or change a record because a related record is required in table '|'.")},
        {ErrorCode::DatabaseExists, QStringLiteral("Database '|' already exists.")},
        {ErrorCode::TableInUse,
         QStringLiteral("The database engine could not lock table '|' because it is already in use.")},
        {ErrorCode::Locked, QStringLiteral("Could not update; currently locked.")},
        {ErrorCode::ItemNotFound, QStringLiteral("Item '|' not found in this collection.")},
        {ErrorCode::FieldInIndex, QStringLiteral("Cannot delete field '|': it is part of an index or a relationship.")},
        {ErrorCode::RequiredNull, QStringLiteral("The field '|' cannot contain a Null value because it is required.")},
        {ErrorCode::ZeroLengthString, QStringLiteral("Field '|' cannot be a zero-length string.")},
        {ErrorCode::UnrecognizedFormat, QStringLiteral("Unrecognized database format '|'.")},
        {ErrorCode::NumericOverflow, QStringLiteral("Numeric field overflow in field '|'.")},
        {ErrorCode::ObjectInvalid, QStringLiteral("Object invalid or no longer set.")},
        {ErrorCode::ConversionError, QStringLiteral("Data type conversion error in field '|'.")},
        {ErrorCode::CriteriaTypeMismatch, QStringLiteral("Data type mismatch in criteria for field '|'.")},
    };
    // A number not in the table still gets a text, but the argument fills its marker, not the
    // number. For example, make(4000, "x") gives "Engine error x." and make(4000) gives "Engine
    // error .".
    return texts.value(number, QStringLiteral("Engine error |."));
}

} // namespace

// what() returns, for example, "3265: Item 'Orders' not found in this collection.", while
// description() returns the text alone.
Error::Error(int number, const QString &description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString())
    , m_number(number)
    , m_description(description)
{
}

Error Error::make(int number, const QString &arg)
{
    QString text = standardText(number);
    // Every "|" is replaced, not just the first. An empty arg simply removes the marker, so
    // make(3078) gives "The database engine cannot find the input table or query ''."
    text.replace(QLatin1Char('|'), arg);
    return Error(number, text);
}

} // namespace dao
