// Takes apart the Windows resources of the executable: its icon group and
// images, taken unchanged from icon.ico, and its Korean version information.
// Nothing else may be in there. The resources are read either from the
// compiled resource script (.res) or from a Windows executable itself (the
// resource section of the PE file); MORVESSA_RESOURCES_FILE names another
// file to read than the one the build names.

#include "icondirectory.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Picks the file to take apart: the MORVESSA_RESOURCES_FILE variable when it is set and non-empty,
// otherwise the path the build compiled in. An empty variable counts as unset.
QString resourcesFile()
{
    const QString chosen = qEnvironmentVariable("MORVESSA_RESOURCES_FILE");
    return chosen.isEmpty() ? QStringLiteral(MORVESSA_COMPILED_RESOURCES) : chosen;
}

// Computed once during static initialisation, before any test runs, so every test and every later
// re-read uses the same path even if the environment changes afterwards.
const QString ResourcesFile = resourcesFile();
const QString IconFile = QStringLiteral(MORVESSA_ICON_FILE);

// These are the standard resource type ordinals RT_ICON, RT_GROUP_ICON and RT_VERSION, as the
// records carry them in numeric form.
constexpr int RtIcon = 3;
constexpr int RtGroupIcon = 14;
constexpr int RtVersion = 16;
constexpr int GroupIconId = 1;
constexpr int VersionId = 1;
// The nine icon images must be named by consecutive ordinals, 30001 through 30009. The group's
// entries refer to them by these ids in the icon file's order.
constexpr int FirstIconId = 30001;
constexpr int IconCount = 9;
constexpr int LanguageNeutral = 0x0000;
constexpr int LanguageKorean = 0x0412; // LANG_KOREAN, SUBLANG_KOREAN
constexpr int HeaderSize = 32;         // with numeric type and name
// A group icon resource is this 6-byte header (reserved, type, count) followed by one 14-byte
// entry per image. Nine icons therefore make 6 + 9 × 14 = 132 bytes.
constexpr int GroupHeaderSize = 6;
constexpr int GroupEntrySize = 14;
constexpr int FixedFileInfoSize = 52;
// The value the PE optional header's Subsystem word holds for a GUI program.
constexpr int SubsystemWindowsGui = 2;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array. The parsers below then return no
    // resources instead of failing hard.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint8 byteAt(const QByteArray &bytes, qsizetype at) { return static_cast<quint8>(bytes.at(at)); }

// Rounds up to the next multiple of 4, the padding both formats use. For example, 5 becomes (5 +
// 3) & ~3 = 8, and 8 stays 8.
qsizetype alignedTo4(qsizetype at) { return (at + 3) & ~qsizetype(3); }

// One record of a .res file. Type and name are ordinals here; -1 marks a
// string, which this program never uses.
struct Resource
{
    quint32 dataSize = 0;
    // These fields are filled only from a .res record. readExecutableResources sets just type,
    // name, language, dataSize and data, leaving the rest zero.
    quint32 headerSize = 0;
    int type = -1;
    int name = -1;
    quint32 dataVersion = 0;
    quint16 memoryFlags = 0;
    quint16 language = 0;
    quint32 version = 0;
    quint32 characteristics = 0;
    QByteArray data;
};

// A numeric type or name is the word 0xffff followed by the 16-bit ordinal, and on that form the
// cursor moves past both words. Any other form returns -1 without moving the cursor, and
// readResources then rejects the record.
int readOrdinal(const QByteArray &bytes, qsizetype &at)
{
    if (readU16(bytes, at) != 0xffff)
        return -1;
    const int ordinal = readU16(bytes, at + 2);
    at += 4;
    return ordinal;
}

// Every record of the file, or nothing when it does not parse to the end.
std::optional<QList<Resource>> readResources(const QByteArray &bytes)
{
    QList<Resource> resources;
    qsizetype at = 0;
    // Records lie back to back. The loop ends cleanly only when the cursor lands exactly on the
    // file's end; any check that fails discards everything parsed so far.
    while (at < bytes.size()) {
        if (at + HeaderSize > bytes.size())
            return std::nullopt;
        Resource r;
        r.dataSize = readU32(bytes, at);
        r.headerSize = readU32(bytes, at + 4);
        qsizetype field = at + 8;
        r.type = readOrdinal(bytes, field);
        r.name = readOrdinal(bytes, field);
        // With two numeric ordinals, the fixed fields end at field + 16 = at + 32. So this demands
        // that each record's own headerSize be exactly 32; a header with string names or extra
        // bytes makes the whole file fail to parse.
        if (r.type < 0 || r.name < 0 || field + 16 != at + r.headerSize)
            return std::nullopt;
        r.dataVersion = readU32(bytes, field);
        r.memoryFlags = readU16(bytes, field + 4);
        r.language = readU16(bytes, field + 6);
        r.version = readU32(bytes, field + 8);
        r.characteristics = readU32(bytes, field + 12);
        const qsizetype dataStart = at + r.headerSize;
        if (dataStart + r.dataSize > bytes.size())
            return std::nullopt;
        r.data = bytes.mid(dataStart, r.dataSize);
        resources.append(r);
        // The next record starts at the end of the data rounded up to 4. For example, a record at
        // 0 with a 32-byte header and 6 data bytes puts the next one at alignedTo4(38) = 40.
        at = alignedTo4(dataStart + r.dataSize);
    }
    return resources;
}

// --- The resource section of a PE file (a Windows executable) ---------------

bool isExecutable(const QByteArray &bytes) { return bytes.startsWith("MZ"); }

struct Section
{
    // Holds the section's address once loaded, followed by how many of its bytes are stored in the
    // file and where.
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

struct PeHeaders
{
    quint16 subsystem = 0;
    quint32 resourceRva = 0;
    quint32 resourceSize = 0;
    QList<Section> sections;
};

// Follows the DOS header to the PE signature, then reads the COFF header and the PE32+ optional
// header. It collects the subsystem, the resource data directory and the section table. A 32-bit
// PE32 image is rejected.
std::optional<PeHeaders> readPeHeaders(const QByteArray &bytes)
{
    constexpr qsizetype CoffHeaderSize = 20;
    constexpr quint16 Pe32Plus = 0x20b;
    constexpr qsizetype SectionHeaderSize = 40;
    constexpr int ResourceDirectory = 2;
    if (!isExecutable(bytes) || bytes.size() < 0x40)
        return std::nullopt;
    // The DOS header's e_lfanew field at 0x3c gives the file offset of the "PE\0\0" signature.
    const qsizetype pe = readU32(bytes, 0x3c);
    if (pe + 4 + CoffHeaderSize > bytes.size() || bytes.mid(pe, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    const qsizetype coff = pe + 4;
    const int sectionCount = readU16(bytes, coff + 2);
    const qsizetype optionalSize = readU16(bytes, coff + 16);
    const qsizetype optional = coff + CoffHeaderSize;
    // PE32+ data directories begin at offset 112 of the optional header and take 8 bytes each.
    // Room for entries 0 to 2 is required so that the resource directory, index 2, lies inside the
    // header.
    if (optional + optionalSize > bytes.size() || optionalSize < 112 + 8 * (ResourceDirectory + 1)
        || readU16(bytes, optional) != Pe32Plus)
        return std::nullopt;
    PeHeaders headers;
    // Subsystem is the 16-bit word at offset 68 of a PE32+ optional header.
    headers.subsystem = readU16(bytes, optional + 68);
    // NumberOfRvaAndSizes, at offset 108, must count past index 2, or the resource directory entry
    // is not in use.
    if (readU32(bytes, optional + 108) <= quint32(ResourceDirectory))
        return std::nullopt;
    headers.resourceRva = readU32(bytes, optional + 112 + 8 * ResourceDirectory);
    headers.resourceSize = readU32(bytes, optional + 112 + 8 * ResourceDirectory + 4);
    // The section table follows right after the optional header. Its size comes from the COFF
    // header, not from a fixed constant.
    const qsizetype table = optional + optionalSize;
    if (table + sectionCount * SectionHeaderSize > bytes.size())
        return std::nullopt;
    for (int i = 0; i < sectionCount; ++i) {
        const qsizetype at = table + i * SectionHeaderSize;
        // The brace order follows Section's fields: VirtualAddress at 12, VirtualSize at 8,
        // SizeOfRawData at 16, PointerToRawData at 20 of each 40-byte header.
        headers.sections.append({readU32(bytes, at + 12), readU32(bytes, at + 8),
                                 readU32(bytes, at + 16), readU32(bytes, at + 20)});
    }
    return headers;
}

// The file offset of `size` bytes at a virtual address, if they lie in a section.
std::optional<qsizetype> fileOffset(const PeHeaders &headers, quint32 rva, quint32 size,
                                    qsizetype fileSize)
{
    for (const Section &section : headers.sections) {
        // Computed in 64 bits so that rva + size cannot wrap around and slip past the bound.
        const quint64 end = quint64(rva) + size;
        if (rva >= section.virtualAddress
            && end <= quint64(section.virtualAddress) + std::min(section.rawSize, section.virtualSize)) {
            // For example, a section loaded at 0x3000 and stored from file offset 0x1200 maps rva
            // 0x3010 to offset 0x1210.
            const qsizetype at = section.rawOffset + (rva - section.virtualAddress);
            if (at + qsizetype(size) <= fileSize)
                return at;
        }
    }
    return std::nullopt;
}

// The entries of one resource directory: (id, offset) pairs. The offset's top
// bit marks a subdirectory; named entries (the top bit of the id) keep it too.
std::optional<QList<std::pair<quint32, quint32>>> readDirectory(const QByteArray &bytes,
                                                                 qsizetype section,
                                                                 qsizetype sectionSize,
                                                                 quint32 offset)
{
    constexpr qsizetype DirectorySize = 16;
    constexpr qsizetype EntrySize = 8;
    // Offsets here are relative to the resource section's start and are checked against its
    // declared size, not against the file's size.
    if (offset + DirectorySize > sectionSize)
        return std::nullopt;
    const qsizetype at = section + offset;
    // The count of named entries sits at offset 12 and that of ID entries at 14. Both kinds are
    // returned together, in stored order.
    const int count = readU16(bytes, at + 12) + readU16(bytes, at + 14);
    if (offset + DirectorySize + count * EntrySize > sectionSize)
        return std::nullopt;
    QList<std::pair<quint32, quint32>> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = at + DirectorySize + i * EntrySize;
        entries.append({readU32(bytes, entry), readU32(bytes, entry + 4)});
    }
    return entries;
}

// Every resource of the executable (type, name, language, data), or nothing
// when its resource section does not parse. A named type or name (not an
// ordinal) is kept as -1.
std::optional<QList<Resource>> readExecutableResources(const QByteArray &bytes)
{
    constexpr quint32 Subdirectory = 0x80000000u;
    constexpr qsizetype DataEntrySize = 16;
    const std::optional<PeHeaders> headers = readPeHeaders(bytes);
    if (!headers || headers->resourceRva == 0)
        return std::nullopt;
    const std::optional<qsizetype> section =
        fileOffset(*headers, headers->resourceRva, headers->resourceSize, bytes.size());
    if (!section)
        return std::nullopt;
    const qsizetype size = headers->resourceSize;
    // An id with the top bit set names a string, so it becomes -1 and never matches the positive
    // ordinals the tests look for.
    const auto ordinal = [](quint32 id) { return id & Subdirectory ? -1 : int(id); };

    QList<Resource> resources;
    // The tree has three levels (type, then name, then language), and only the entries of the last
    // level point to data entries.
    const auto types = readDirectory(bytes, *section, size, 0);
    if (!types)
        return std::nullopt;
    for (const auto &[type, typeOffset] : *types) {
        // A type entry that points straight to data, instead of to a name directory, yields
        // nullopt here and fails the whole parse.
        const auto names = (typeOffset & Subdirectory)
            ? readDirectory(bytes, *section, size, typeOffset & ~Subdirectory) : std::nullopt;
        if (!names)
            return std::nullopt;
        for (const auto &[name, nameOffset] : *names) {
            const auto languages = (nameOffset & Subdirectory)
                ? readDirectory(bytes, *section, size, nameOffset & ~Subdirectory) : std::nullopt;
            if (!languages)
                return std::nullopt;
            for (const auto &[language, dataOffset] : *languages) {
                // Each language entry must point to a 16-byte data entry inside the section, never
                // to another directory.
                if ((dataOffset & Subdirectory) || dataOffset + DataEntrySize > size)
                    return std::nullopt;
                const qsizetype entry = *section + dataOffset;
                // The data's address is relative to the image, not to the resource section. So it
                // is mapped through fileOffset again and may lie in any section.
                const quint32 dataRva = readU32(bytes, entry);
                const quint32 dataSize = readU32(bytes, entry + 4);
                const auto data = fileOffset(*headers, dataRva, dataSize, bytes.size());
                if (!data)
                    return std::nullopt;
                Resource r;
                r.type = ordinal(type);
                r.name = ordinal(name);
                r.language = quint16(language);
                r.dataSize = dataSize;
                r.data = bytes.mid(*data, dataSize);
                resources.append(r);
            }
        }
    }
    return resources;
}

// --- Either source --------------------------------------------------------

std::optional<QList<Resource>> readAnyResources(const QByteArray &bytes)
{
    // Dispatches on the "MZ" signature. Anything else is parsed as a .res file.
    return isExecutable(bytes) ? readExecutableResources(bytes) : readResources(bytes);
}

// Reads the whole file again on each call but only looks at its first two bytes.
bool readingExecutable() { return isExecutable(readFile(ResourcesFile).left(2)); }

// The resources proper: a .res file opens with an empty record that only
// marks the format.
QList<Resource> compiledResources()
{
    // A file that does not parse gives an empty list here, so the tests that use it fail on
    // missing resources.
    QList<Resource> resources = readAnyResources(readFile(ResourcesFile)).value_or(QList<Resource>());
    // An executable has no such marker record, so its list is kept whole.
    if (!readingExecutable() && !resources.isEmpty())
        resources.removeFirst();
    return resources;
}

// Re-reads and re-parses the file on every call and returns the first match by type and name,
// whatever its language. A second copy in another language is not seen here, but
// holdsExactlyIconsAndVersion does count it.
std::optional<Resource> findResource(int type, int name)
{
    const QList<Resource> resources = compiledResources();
    const auto it = std::find_if(resources.begin(), resources.end(),
                                 [&](const Resource &r) { return r.type == type && r.name == name; });
    return it == resources.end() ? std::nullopt : std::optional<Resource>(*it);
}

// A node of the version information tree (VS_VERSIONINFO, StringFileInfo,
// String, ...): length, value length, type, key, value, children.
struct VersionNode
{
    // The length in bytes of the whole node, children included.
    quint16 length = 0;
    quint16 valueLength = 0;
    quint16 type = 0; // 1: text
    QString key;
    QByteArray value;
    QList<VersionNode> children;
};

// Reads UTF-16 code units up to a zero terminator and leaves the cursor just past it. Without a
// terminator it stops at the end of the array.
QString readUtf16z(const QByteArray &bytes, qsizetype &at)
{
    QString text;
    while (at + 2 <= bytes.size()) {
        const char16_t c = readU16(bytes, at);
        at += 2;
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

// Each node has a 6-byte header, a key, padding to 4, a value, padding again, and then its
// children. For example, the root key "VS_VERSION_INFO" has 15 characters plus a terminator, so it
// runs from 6 to 38 and pads to 40. Its 52-byte value then ends at 92, where the first child
// starts.
VersionNode readVersionNode(const QByteArray &block, qsizetype start)
{
    VersionNode node;
    node.length = readU16(block, start);
    node.valueLength = readU16(block, start + 2);
    node.type = readU16(block, start + 4);
    qsizetype at = start + 6;
    node.key = readUtf16z(block, at);
    at = alignedTo4(at);
    // Text values count characters, binary ones bytes.
    const qsizetype valueBytes = node.type == 1 ? 2 * node.valueLength : node.valueLength;
    node.value = block.mid(at, valueBytes);
    at = alignedTo4(at + valueBytes);
    // The end is clamped to the block, so a length larger than the data cannot lead past it.
    const qsizetype end = std::min<qsizetype>(start + node.length, block.size());
    // A child is read only if more than its 6-byte header fits before the parent's end.
    while (at + 6 < end) {
        VersionNode child = readVersionNode(block, at);
        // A zero length would never move the cursor forward, so it ends the list of children.
        if (child.length == 0)
            break;
        at = alignedTo4(at + child.length);
        node.children.append(child);
    }
    return node;
}

VersionNode versionTree()
{
    const std::optional<Resource> version = findResource(RtVersion, VersionId);
    // Without a version resource this returns an empty node. Its empty key and empty children then
    // fail the version tests.
    return version ? readVersionNode(version->data, 0) : VersionNode();
}

QStringList childKeys(const VersionNode &node)
{
    QStringList keys;
    for (const VersionNode &child : node.children)
        keys.append(child.key);
    return keys;
}

QString textValue(const VersionNode &node)
{
    qsizetype at = 0;
    // Stops at the first zero character, so the terminator that valueLength counts is left out of
    // the text.
    return readUtf16z(node.value, at);
}

} // namespace

class WindowsResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithEmptyRecord();
    void holdsExactlyIconsAndVersion();
    void executableIsWindowsProgram();
    void languages_data();
    void languages();
    void groupHeader();
    void groupEntries_data();
    void groupEntries();
    void iconBytes_data();
    void iconBytes();
    void versionRoot();
    void fixedFileInfo_data();
    void fixedFileInfo();
    void versionBlocksInOrder();
    void translation();
    void versionStrings();
};

void WindowsResourcesTest::initTestCase()
{
    qInfo("reading %s", qPrintable(ResourcesFile));
    QVERIFY2(QFile::exists(ResourcesFile), qPrintable(ResourcesFile));
    // If initTestCase fails, QTest runs no further test function. So a missing or unparsable input
    // fails once here instead of in every test.
    QVERIFY2(readAnyResources(readFile(ResourcesFile)).has_value(), "the resources do not parse");
    // The group and image tests index into icon.ico's directory, so it must have exactly IconCount
    // entries.
    QCOMPARE(readIconDirectory(readFile(IconFile)).size(), IconCount);
}

void WindowsResourcesTest::startsWithEmptyRecord()
{
    if (readingExecutable())
        QSKIP("only a .res file has the empty first record");
    // Calls readResources directly, because compiledResources drops this very record.
    const QList<Resource> resources = readResources(readFile(ResourcesFile)).value_or(QList<Resource>());
    QVERIFY(!resources.isEmpty());
    const Resource &first = resources.first();
    QCOMPARE(first.dataSize, 0u);
    QCOMPARE(first.headerSize, quint32(HeaderSize));
    QCOMPARE(first.type, 0);
    QCOMPARE(first.name, 0);
    QCOMPARE(first.dataVersion, 0u);
    QCOMPARE(first.memoryFlags, 0);
    QCOMPARE(first.language, 0);
    QCOMPARE(first.version, 0u);
    QCOMPARE(first.characteristics, 0u);
}

void WindowsResourcesTest::holdsExactlyIconsAndVersion()
{
    QList<std::pair<int, int>> found;
    for (const Resource &r : compiledResources())
        found.append({ r.type, r.name });
    // The expected list is built already in ascending order (type 3 before 14 before 16, ids
    // rising). So any extra, missing or duplicate resource shows up as a difference.
    std::sort(found.begin(), found.end());

    QList<std::pair<int, int>> expected;
    for (int i = 0; i < IconCount; ++i)
        expected.append({ RtIcon, FirstIconId + i });
    expected.append({ RtGroupIcon, GroupIconId });
    expected.append({ RtVersion, VersionId });
    QCOMPARE(found, expected);
}

// Started from Explorer, a console program would open a console window too.
void WindowsResourcesTest::executableIsWindowsProgram()
{
    if (!readingExecutable())
        QSKIP("a .res file names no subsystem");
    const std::optional<PeHeaders> headers = readPeHeaders(readFile(ResourcesFile));
    QVERIFY(headers);
    QCOMPARE(int(headers->subsystem), SubsystemWindowsGui);
}

void WindowsResourcesTest::languages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("language");
    // The icon group and images must be language neutral. Only the version resource is Korean.
    QTest::newRow("icon group") << RtGroupIcon << GroupIconId << LanguageNeutral;
    for (int i = 0; i < IconCount; ++i)
        QTest::addRow("icon %d", FirstIconId + i) << RtIcon << FirstIconId + i << LanguageNeutral;
    QTest::newRow("version") << RtVersion << VersionId << LanguageKorean;
}

void WindowsResourcesTest::languages()
{
    QFETCH(int, type);
    QFETCH(int, name);
    QFETCH(int, language);
    const std::optional<Resource> resource = findResource(type, name);
    QVERIFY(resource);
    QCOMPARE(resource->language, language);
}

void WindowsResourcesTest::groupHeader()
{
    const std::optional<Resource> group = findResource(RtGroupIcon, GroupIconId);
    QVERIFY(group);
    QCOMPARE(group->data.size(), GroupHeaderSize + IconCount * GroupEntrySize);
    QCOMPARE(readU16(group->data, 0), 0); // reserved
    QCOMPARE(readU16(group->data, 2), 1); // icon
    QCOMPARE(readU16(group->data, 4), IconCount);
}

void WindowsResourcesTest::groupEntries_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < IconCount; ++i)
        QTest::addRow("entry %d", i + 1) << i;
}

void WindowsResourcesTest::groupEntries()
{
    QFETCH(int, index);
    const std::optional<Resource> group = findResource(RtGroupIcon, GroupIconId);
    QVERIFY(group);
    // Guards the reads below, which reach at most offset 6 + 8 × 14 + 13 = 131.
    QVERIFY(group->data.size() >= GroupHeaderSize + IconCount * GroupEntrySize);
    const IconEntry file = readIconDirectory(readFile(IconFile)).at(index);
    const QByteArray &data = group->data;
    // Entry i starts at 6 + 14 × i; for example, index 2 starts at 34.
    const qsizetype at = GroupHeaderSize + index * GroupEntrySize;
    QCOMPARE(int(byteAt(data, at)), file.width);
    QCOMPARE(int(byteAt(data, at + 1)), file.height);
    QCOMPARE(int(byteAt(data, at + 2)), file.colourCount);
    QCOMPARE(int(byteAt(data, at + 3)), file.reserved);
    QCOMPARE(int(readU16(data, at + 4)), file.planes);
    QCOMPARE(int(readU16(data, at + 6)), file.bitsPerPixel);
    // Each group entry repeats the icon file's directory entry, except that the 4-byte image
    // offset is replaced by the 2-byte resource id at 12.
    QCOMPARE(readU32(data, at + 8), file.bytes);
    // Ties entry i to the image resource named FirstIconId + i; index 2 must name 30003.
    QCOMPARE(int(readU16(data, at + 12)), FirstIconId + index);
}

// Uses the same rows as groupEntries, one per icon.
void WindowsResourcesTest::iconBytes_data() { groupEntries_data(); }

void WindowsResourcesTest::iconBytes()
{
    QFETCH(int, index);
    const QByteArray file = readFile(IconFile);
    const std::optional<Resource> icon = findResource(RtIcon, FirstIconId + index);
    QVERIFY(icon);
    // The resource must equal, byte for byte, the image that the icon file holds for that
    // directory entry.
    const QByteArray expected = iconImageBytes(file, readIconDirectory(file).at(index));
    QVERIFY(!expected.isEmpty());
    QVERIFY(icon->data == expected);
}

void WindowsResourcesTest::versionRoot()
{
    const std::optional<Resource> version = findResource(RtVersion, VersionId);
    QVERIFY(version);
    const VersionNode root = versionTree();
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    QCOMPARE(root.type, 0);
    QCOMPARE(root.valueLength, FixedFileInfoSize);
    QCOMPARE(root.value.size(), FixedFileInfoSize);
    // The root's length must cover the whole resource, so nothing may trail the tree.
    QCOMPARE(qsizetype(root.length), version->data.size());
}

void WindowsResourcesTest::fixedFileInfo_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("expected");
    // Each row gives one 32-bit word of VS_FIXEDFILEINFO by its byte offset. In the version words
    // the major part sits in the high half, so 0x00010000 reads as 1.0.
    QTest::newRow("signature") << 0 << 0xfeef04bdu;
    QTest::newRow("structure version") << 4 << 0x00010000u;
    QTest::newRow("file version 1.0") << 8 << 0x00010000u;
    QTest::newRow("file version .0.0") << 12 << 0u;
    QTest::newRow("product version 1.0") << 16 << 0x00010000u;
    QTest::newRow("product version .0.0") << 20 << 0u;
    QTest::newRow("flags mask") << 24 << 0u;
    QTest::newRow("flags") << 28 << 0u;
    QTest::newRow("OS: 32-bit Windows") << 32 << 4u;
    QTest::newRow("type: application") << 36 << 1u;
    QTest::newRow("subtype") << 40 << 0u;
    QTest::newRow("date high") << 44 << 0u;
    QTest::newRow("date low") << 48 << 0u;
}

void WindowsResourcesTest::fixedFileInfo()
{
    QFETCH(int, offset);
    QFETCH(quint32, expected);
    const VersionNode root = versionTree();
    QCOMPARE(root.value.size(), FixedFileInfoSize);
    QCOMPARE(readU32(root.value, offset), expected);
}

void WindowsResourcesTest::versionBlocksInOrder()
{
    // The comparison is order-sensitive: VarFileInfo must come before StringFileInfo, and no other
    // blocks may follow.
    QCOMPARE(childKeys(versionTree()), QStringList({ "VarFileInfo", "StringFileInfo" }));
}

void WindowsResourcesTest::translation()
{
    const VersionNode root = versionTree();
    QVERIFY(!root.children.isEmpty());
    const VersionNode &varFileInfo = root.children.first();
    QCOMPARE(childKeys(varFileInfo), QStringList({ "Translation" }));
    const VersionNode &translation = varFileInfo.children.first();
    QCOMPARE(translation.type, 0);
    // The value is a single pair of 16-bit words: the language and the code page.
    QCOMPARE(translation.value.size(), 4);
    QCOMPARE(readU16(translation.value, 0), 0x0412); // Korean
    QCOMPARE(readU16(translation.value, 2), 1200);   // UTF-16
}

void WindowsResourcesTest::versionStrings()
{
    const VersionNode root = versionTree();
    QCOMPARE(root.children.size(), 2);
    const VersionNode &stringFileInfo = root.children.last();
    // The string table's key is the same pair written in hex: 0412 for the language, then 04B0,
    // which is 1200.
    QCOMPARE(childKeys(stringFileInfo), QStringList({ "041204B0" }));

    QList<std::pair<QString, QString>> found;
    for (const VersionNode &string : stringFileInfo.children.first().children) {
        // Type 1 marks a text value, which textValue then reads as UTF-16.
        QCOMPARE(string.type, 1);
        found.append({ string.key, textValue(string) });
    }
    const QList<std::pair<QString, QString>> expected {
        { "CompanyName", "Morvessa" },
        { "ProductName", "Morvessa" },
        { "FileVersion", "1.00" },
        { "ProductVersion", "1.00" },
        { "InternalName", "Morvessa Vol. 1.3.1" },
        { "OriginalFilename", "Morvessa Vol. 1.3.1.exe" },
    };
    // The list comparison is order-sensitive, so the strings must appear in exactly this sequence
    // with no extra keys.
    QCOMPARE(found, expected);
}

// Only file bytes are examined, so no GUI application object is created.
QTEST_GUILESS_MAIN(WindowsResourcesTest)
#include "tst_winres.moc"
