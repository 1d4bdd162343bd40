/*
 * Turns journal entries into checksummed JSON lines and back. JournalLine builds the object
 * through EntryObject and splices a SHA-256 member in before the closing brace; ReadJournalLine
 * checks that tail and sum before parsing, and EntryFrom with the Read helpers rebuilds the entry,
 * rejecting any member of the wrong type or range. ReadJournalText splits a whole journal and
 * keeps only entries whose seq rises.
 */
#include "data/journal_line.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

namespace rekol {
namespace {

// The 8 bytes of this lead, the 64 hex digits of a SHA-256 and the closing quote and brace fix
// exactly where the sum sits at a line's end.
constexpr QByteArrayView kSumLead = ",\"sum\":\"";
constexpr qsizetype kSumDigits = 64;

// Indexed by ChangeKind's value when writing and turned back into it by position when reading, so
// the order must match the enum's.
constexpr std::array<const char*, 5> kKindNames = {"store", "undo", "redo", "restore", "unsaved"};

QByteArray Sum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

template <std::size_t N>
QString Base64(const std::array<std::uint8_t, N>& bytes)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N)).toBase64());
}

// Fails on a non-string, on any invalid Base64 and on a decoded length other than N, so a 47-byte
// note or a short record is rejected rather than padded.
template <std::size_t N>
bool FromBase64(const QJsonValue& value, std::array<std::uint8_t, N>& bytes)
{
    if (!value.isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != static_cast<qsizetype>(N))
        return false;
    std::memcpy(bytes.data(), decoded.decoded.constData(), N);
    return true;
}

QJsonObject Sides(const QJsonValue& before, const QJsonValue& after)
{
    return {{QStringLiteral("before"), before}, {QStringLiteral("after"), after}};
}

QJsonObject FiguresObject(const MonthFigures& figures)
{
    return {{QStringLiteral("reported"), figures.reported},
            {QStringLiteral("participated"), figures.participated},
            {QStringLiteral("hours"), figures.hours},
            {QStringLiteral("studies"), figures.studies},
            {QStringLiteral("note"), figures.note}};
}

QJsonObject EntryObject(const JournalEntry& entry)
{
    const QDateTime& time = entry.stamp.time;
    // Converting to a fixed offset makes the ISO text state that offset explicitly, for example
    // +01:00.
    QJsonObject object{
        {QStringLiteral("seq"), entry.seq},
        {QStringLiteral("time"), time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate)},
        {QStringLiteral("program"), entry.stamp.program},
        {QStringLiteral("kind"), QLatin1String(kKindNames[static_cast<std::size_t>(entry.kind)])},
    };
    // `of` is written only for the kinds that refer to an earlier entry; EntryFrom requires it for
    // exactly these.
    if (entry.kind == ChangeKind::Undo || entry.kind == ChangeKind::Redo || entry.kind == ChangeKind::Unsaved)
        object.insert(QStringLiteral("of"), entry.of);
    if (entry.kind == ChangeKind::Restore) {
        object.insert(QStringLiteral("copy"), entry.copy);
        object.insert(QStringLiteral("kept"), entry.kept);
    }
    // Restore and Unsaved entries carry no publisher, months, notes or counts; EntryFrom returns
    // before reading those for them too.
    if (entry.kind == ChangeKind::Restore || entry.kind == ChangeKind::Unsaved)
        return object;

    object.insert(QStringLiteral("publisher"), entry.publisher);
    object.insert(QStringLiteral("name"), entry.name);
    QJsonArray months;
    for (const MonthChange& month : entry.months)
        months.append(QJsonObject{{QStringLiteral("month"), month.month},
                                  {QStringLiteral("yearSlot"), month.yearSlot},
                                  {QStringLiteral("before"), FiguresObject(month.before)},
                                  {QStringLiteral("after"), FiguresObject(month.after)}});
    object.insert(QStringLiteral("months"), months);
    // Publisher 0 stands for a note-table change with no publisher record, so no record bytes are
    // written; ReadChange skips them for 0 likewise.
    if (entry.publisher != 0)
        object.insert(QStringLiteral("record"), Sides(Base64(entry.recordBefore.bytes), Base64(entry.recordAfter.bytes)));
    QJsonArray notes;
    for (const NoteChange& note : entry.notes) {
        QJsonObject sides = Sides(Base64(note.before), Base64(note.after));
        sides.insert(QStringLiteral("entry"), note.entry);
        notes.append(sides);
    }
    object.insert(QStringLiteral("notes"), notes);
    object.insert(QStringLiteral("noteCount"), Sides(entry.noteCountBefore, entry.noteCountAfter));
    return object;
}

// An integer member within [low, high].
bool ReadInt(const QJsonObject& object, const char* key, int low, int high, int& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles: 3.0 passes as 3, while 2.5, a value below low such as -1, or
    // any value past high fails.
    if (number != std::floor(number) || number < low || number > high)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadFigures(const QJsonValue& value, MonthFigures& figures)
{
    const QJsonObject object = value.toObject();
    const QJsonValue reported = object.value(QStringLiteral("reported"));
    const QJsonValue participated = object.value(QStringLiteral("participated"));
    const QJsonValue note = object.value(QStringLiteral("note"));
    if (!value.isObject() || !reported.isBool() || !participated.isBool() || !note.isString())
        return false;
    figures.reported = reported.toBool();
    figures.participated = participated.toBool();
    figures.note = note.toString();
    // Hours are bounded by a 16-bit cell, studies by StudiesMask (0x3FF, 1023), the bits of the
    // studies word below its flag bits.
    return ReadInt(object, "hours", 0, 0xFFFF, figures.hours) &&
           ReadInt(object, "studies", 0, layout::StudiesMask, figures.studies);
}

bool ReadMonths(const QJsonValue& value, std::vector<MonthChange>& months)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject object = item.toObject();
        MonthChange month;
        // yearSlot accepts 0..2, the three slots a cell array holds for each month.
        if (!item.isObject() || !ReadInt(object, "month", 0, layout::MonthCount - 1, month.month) ||
            !ReadInt(object, "yearSlot", 0, 2, month.yearSlot) ||
            !ReadFigures(object.value(QStringLiteral("before")), month.before) ||
            !ReadFigures(object.value(QStringLiteral("after")), month.after))
            return false;
        months.push_back(month);
    }
    return true;
}

bool ReadNotes(const QJsonValue& value, std::vector<NoteChange>& notes)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject object = item.toObject();
        NoteChange note;
        if (!item.isObject() || !ReadInt(object, "entry", 1, layout::MaxNotes, note.entry) ||
            !FromBase64(object.value(QStringLiteral("before")), note.before) ||
            !FromBase64(object.value(QStringLiteral("after")), note.after))
            return false;
        // In entry order, each once: a change is reversed entry by entry.
        if (!notes.empty() && note.entry <= notes.back().entry)
            return false;
        notes.push_back(note);
    }
    return true;
}

bool ReadChange(const QJsonObject& object, JournalEntry& entry)
{
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonObject counts = object.value(QStringLiteral("noteCount")).toObject();
    int countBefore = 0;
    int countAfter = 0;
    // noteCount must be an object whose before and after lie in 0..MaxNotes; a missing object
    // reads as empty and fails both reads, and that range keeps the uint16 casts below from
    // overflowing.
    if (!ReadInt(object, "publisher", 0, layout::MaxPublishers, entry.publisher) || !name.isString() ||
        !ReadMonths(object.value(QStringLiteral("months")), entry.months) ||
        !ReadNotes(object.value(QStringLiteral("notes")), entry.notes) ||
        !ReadInt(counts, "before", 0, layout::MaxNotes, countBefore) ||
        !ReadInt(counts, "after", 0, layout::MaxNotes, countAfter))
        return false;
    entry.name = name.toString();
    entry.noteCountBefore = static_cast<std::uint16_t>(countBefore);
    entry.noteCountAfter = static_cast<std::uint16_t>(countAfter);
    if (entry.publisher == 0)
        return true;
    const QJsonObject record = object.value(QStringLiteral("record")).toObject();
    return FromBase64(record.value(QStringLiteral("before")), entry.recordBefore.bytes) &&
           FromBase64(record.value(QStringLiteral("after")), entry.recordAfter.bytes);
}

std::optional<JournalEntry> EntryFrom(const QJsonObject& object)
{
    JournalEntry entry;
    const QJsonValue time = object.value(QStringLiteral("time"));
    const QJsonValue program = object.value(QStringLiteral("program"));
    const QString kind = object.value(QStringLiteral("kind")).toString();
    // The position of the matching name becomes the ChangeKind assigned below; an unknown or
    // missing kind leaves `known` at end and rejects the line.
    const auto known = std::find_if(kKindNames.begin(), kKindNames.end(),
                                    [&kind](const char* name) { return kind == QLatin1String(name); });
    // A seq of 0 is rejected, since 0 marks an entry not yet appended.
    if (!ReadInt(object, "seq", 1, INT_MAX, entry.seq) || !time.isString() || !program.isString() ||
        known == kKindNames.end())
        return std::nullopt;
    entry.stamp.time = QDateTime::fromString(time.toString(), Qt::ISODate);
    entry.stamp.program = program.toString();
    entry.kind = static_cast<ChangeKind>(std::distance(kKindNames.begin(), known));
    if (!entry.stamp.time.isValid())
        return std::nullopt;
    switch (entry.kind) {
    case ChangeKind::Store:
        break;
    // For seq 1 the range for `of` is 1..0 and empty, so an undo, redo or unsaved entry can never
    // be the journal's first.
    case ChangeKind::Undo:
    case ChangeKind::Redo:
    case ChangeKind::Unsaved:
        // Only an entry before it can be meant.
        if (!ReadInt(object, "of", 1, entry.seq - 1, entry.of))
            return std::nullopt;
        break;
    case ChangeKind::Restore: {
        const QJsonValue copy = object.value(QStringLiteral("copy"));
        const QJsonValue kept = object.value(QStringLiteral("kept"));
        if (!copy.isString() || !kept.isString())
            return std::nullopt;
        entry.copy = copy.toString();
        entry.kept = kept.toString();
        return entry;
    }
    }
    // An Unsaved entry names only the save it refers to, so no change members are read.
    if (entry.kind == ChangeKind::Unsaved)
        return entry;
    if (!ReadChange(object, entry))
        return std::nullopt;
    return entry;
}

} // namespace

QByteArray JournalLine(const JournalEntry& entry)
{
    // Compact output is a single line ending in the object's closing brace.
    QByteArray line = QJsonDocument(EntryObject(entry)).toJson(QJsonDocument::Compact);
    line.chop(1); // the closing brace, which follows the sum
    // The sum covers exactly the chopped bytes, so it lands as the object's last member and the
    // reader can recompute it from everything before the lead.
    return line + kSumLead.toByteArray() + Sum(line) + "\"}";
}

std::optional<JournalEntry> ReadJournalLine(QByteArrayView line)
{
    // Total length minus 8 for the lead, 64 for the digits and 2 for the closing quote and brace;
    // a line of 74 bytes or fewer gives body < 1 and is rejected.
    const qsizetype body = line.size() - kSumLead.size() - kSumDigits - 2;
    if (body < 1 || !line.endsWith("\"}") || line.sliced(body, kSumLead.size()) != kSumLead)
        return std::nullopt;
    // The sum is checked on the raw bytes before any parsing, so a torn or edited line is dropped
    // without being read as JSON.
    if (line.sliced(body + kSumLead.size(), kSumDigits) != Sum(line.first(body)))
        return std::nullopt;
    QJsonParseError error{};
    // Putting back the brace turns the body into the object without its sum member, which
    // EntryFrom never looks at.
    const QJsonDocument document = QJsonDocument::fromJson(line.first(body).toByteArray() + '}', &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return EntryFrom(document.object());
}

JournalText ReadJournalText(const QByteArray& text)
{
    JournalText read;
    qsizetype start = 0;
    while (start < text.size()) {
        // A last line without a line feed is still read; empty lines, as between two line feeds,
        // are skipped without counting.
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line(text.constData() + start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        std::optional<JournalEntry> entry = ReadJournalLine(line);
        // A seq that does not rise would make `of` ambiguous.
        if (!entry || (!read.entries.empty() && entry->seq <= read.entries.back().seq)) {
            // A rejected line is counted but never stops the reading, so later entries are kept as
            // long as their seq rises above the last one taken.
            ++read.ignored;
            continue;
        }
        read.entries.push_back(std::move(*entry));
    }
    return read;
}

} // namespace rekol
