#pragma once

#include <QString>
#include <stdexcept>

namespace dao {

// Engine error numbers the program tests for. The numbers are the old engine's.
namespace ErrorCode {
constexpr int Reserved = 3000;
constexpr int InvalidArgument = 3001;
constexpr int ObjectExists = 3012;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int ReadOnly = 3027;
constexpr int NotValidPassword = 3031;
constexpr int NoTransaction = 3034;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int NullKey = 3058;
constexpr int SyntaxError = 3075;
constexpr int NoSuchTableOrQuery = 3078;
constexpr int NotValidBookmark = 3159;
constexpr int FieldTooSmall = 3163;
constexpr int RecordDeleted = 3167;
constexpr int FieldDefinedTwice = 3191;
constexpr int RelatedRecordsExist = 3200;
constexpr int RelatedRecordRequired = 3201;
constexpr int DatabaseExists = 3204;
constexpr int TableInUse = 3211;
constexpr int Locked = 3260;
constexpr int ItemNotFound = 3265;
constexpr int FieldInIndex = 3280;
constexpr int RequiredNull = 3314;
constexpr int ZeroLengthString = 3315;
constexpr int UnrecognizedFormat = 3343;
constexpr int NumericOverflow = 3349;
constexpr int ObjectInvalid = 3420;
constexpr int ConversionError = 3421;
constexpr int CriteriaTypeMismatch = 3464;
} // namespace ErrorCode

// A failure of the engine layer: the old engine's number and a description.
// Descriptions name files, tables, fields and queries, never a password.
class Error : public std::runtime_error
{
public:
    Error(int number, const QString &description);

    // An error with the standard description of its number; "|" in it is replaced by arg.
    static Error make(int number, const QString &arg = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace dao
