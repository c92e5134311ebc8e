// The module's resources as stored: template 14000 byte by byte against the table, the
// icon group's four images and the version block.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/win32/dialog_template_table.h"

namespace {

// Reads a DLGTEMPLATEEX: fields in order, strings as UTF-16, items DWORD-aligned.
class TemplateReader {
public:
    // Keeps pointers into the caller's bytes without copying them, so the buffer must outlive the
    // reader.
    TemplateReader(const void* data, size_t size) : base(static_cast<const uint8_t*>(data)), end(base + size) {}

    // Copies the next field out with memcpy, since a field may sit at an address its type is not
    // aligned for. A read that would pass the end gives zero and sets the failure flag.
    template <typename T>
    T Take() {
        T value{};
        if (at + sizeof value <= end)
            std::memcpy(&value, at, sizeof value);
        else
            failed = true;
        // The cursor moves even after a failed read, which makes failure final: with 2 bytes left,
        // a 4-byte read leaves it past the end, and a 1-byte read after that fails too.
        at += sizeof value;
        return value;
    }
    // A string, or an ordinal shown as "#n".
    std::string TakeText() {
        // The first word decides the form: 0xFFFF announces an ordinal in the next word, zero is
        // an empty string, and anything else is already the first character. The words FFFF 0080
        // give "#128".
        uint16_t first = Take<uint16_t>();
        if (first == 0xFFFF) return "#" + std::to_string(Take<uint16_t>());
        std::string text;
        while (first != 0 && !failed) {
            // Each UTF-16 unit outside ASCII turns into one '?', so it cannot match a plain
            // expected caption by accident.
            text += first < 0x80 ? static_cast<char>(first) : '?';
            first = Take<uint16_t>();
        }
        return text;
    }
    // Rounds the offset from the start of the template, not the address, up to a multiple of four:
    // 18 becomes 20, and 20 stays.
    void AlignToDword() { at = base + ((at - base + 3) & ~size_t{3}); }
    // Set by a short read and not cleared again, so one check after the last control covers the
    // whole walk.
    bool failed = false;

private:
    const uint8_t* base;
    const uint8_t* end;
    const uint8_t* at = base;
};

// The predefined classes a template names by ordinal.
std::string ClassOfOrdinal(const std::string& text) {
    if (text == "#128") return "button";
    if (text == "#129") return "edit";
    if (text == "#130") return "static";
    if (text == "#133") return "combobox";
    // Names that are not one of these ordinals are lowered in ASCII only, independent of the
    // locale.
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}

// Brings the table's spelling to the same form as the stored one: "ComboBox" becomes "combobox",
// which is also what the ordinal "#133" gives.
std::string Lower(const char* text) { return ClassOfOrdinal(text); }

// Loads the module once for the whole suite and hands each test its own copy of a resource's
// bytes.
class ModuleResources : public testing::Test {
protected:
    // Mapped as a data file, the module's entry point does not run. A failed load leaves null,
    // which the tests that use the handle assert first.
    static void SetUpTestSuite() { module = LoadLibraryExA("Orvane.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    // Returns an empty vector when the resource is missing, so callers check the size before they
    // read. The locked pointer belongs to the module and needs no release.
    static std::vector<uint8_t> Resource(LPCSTR type, int id) {
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module, found);
        const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
        return std::vector<uint8_t>(data, data + SizeofResource(module, found));
    }
    static HMODULE module;
};
HMODULE ModuleResources::module = nullptr;

// Reads every field in storage order, including those it does not compare, because skipping one
// would shift all that follow. After a mismatch in a string, the first failure is the one to
// trust.
TEST_F(ModuleResources, DialogTemplateMatchesTheTable) {
    ASSERT_NE(module, nullptr);
    const std::vector<uint8_t> bytes = Resource(MAKEINTRESOURCEA(5), 14000);  // RT_DIALOG
    ASSERT_FALSE(bytes.empty());
    TemplateReader in(bytes.data(), bytes.size());
    EXPECT_EQ(in.Take<uint16_t>(), 1);       // dlgVer
    EXPECT_EQ(in.Take<uint16_t>(), 0xFFFF);  // extended template
    in.Take<uint32_t>();                     // help id
    EXPECT_EQ(in.Take<uint32_t>(), 0u);      // extended style
    EXPECT_EQ(in.Take<uint32_t>(), kDialogStyle);
    const uint16_t count = in.Take<uint16_t>();
    // Stops the test here, since the walk below assumes one stored control for each table record.
    ASSERT_EQ(count, 28);
    EXPECT_EQ(in.Take<int16_t>(), 0);
    EXPECT_EQ(in.Take<int16_t>(), 0);
    EXPECT_EQ(in.Take<int16_t>(), 414);
    EXPECT_EQ(in.Take<int16_t>(), 233);
    EXPECT_EQ(in.TakeText(), "");  // no menu
    EXPECT_EQ(in.TakeText(), "");  // the dialog class
    EXPECT_EQ(in.TakeText(), "Finestra di dialogo");
    EXPECT_EQ(in.Take<uint16_t>(), 8);  // point size
    in.Take<uint16_t>();                // weight
    in.Take<uint8_t>();                 // italic
    in.Take<uint8_t>();                 // character set
    EXPECT_EQ(in.TakeText(), "MS Sans Serif");

    for (const TemplateControl& expected : kTemplateControls) {
        SCOPED_TRACE(expected.id);
        // Each control starts on a DWORD boundary, while the strings and creation data before it
        // can end anywhere.
        in.AlignToDword();
        in.Take<uint32_t>();  // help id
        EXPECT_EQ(in.Take<uint32_t>(), 0u);
        EXPECT_EQ(in.Take<uint32_t>(), expected.style);
        EXPECT_EQ(in.Take<int16_t>(), expected.x);
        EXPECT_EQ(in.Take<int16_t>(), expected.y);
        EXPECT_EQ(in.Take<int16_t>(), expected.cx);
        EXPECT_EQ(in.Take<int16_t>(), expected.cy);
        // The extended template stores ids in 32 bits, so -1 must be there as 0xFFFFFFFF; a stored
        // 0x0000FFFF would read as 65535 and fail.
        EXPECT_EQ(static_cast<int32_t>(in.Take<uint32_t>()), expected.id);
        EXPECT_EQ(ClassOfOrdinal(in.TakeText()), Lower(expected.className));
        EXPECT_EQ(in.TakeText(), expected.caption);
        // Length in bytes of the control's creation data, stepped over so that the next control is
        // found.
        const uint16_t extra = in.Take<uint16_t>();
        for (uint16_t k = 0; k < extra; ++k) in.Take<uint8_t>();
    }
    EXPECT_FALSE(in.failed) << "the template ends before its last control";
}

#pragma pack(push, 2)
// Packed to 2, the record takes 14 bytes as stored. Default alignment would pad it to 16 and every
// entry after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ModuleResources, IconGroupHoldsFourImages) {
    ASSERT_NE(module, nullptr);
    const std::vector<uint8_t> group = Resource(MAKEINTRESOURCEA(14), 14000);  // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    uint16_t header[3];
    std::memcpy(header, group.data(), sizeof header);
    EXPECT_EQ(header[1], 1);  // icons
    ASSERT_EQ(header[2], 4);
    // 6 header bytes and four entries of 14 make 62.
    ASSERT_EQ(group.size(), 6u + 4 * sizeof(GroupEntry));
    const struct { int size, bits; } expected[] = {{16, 4}, {32, 4}, {32, 8}, {48, 8}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        GroupEntry entry;
        // Copied out because entries are not aligned for a DWORD: the third begins at offset 6 + 2
        // * 14 = 34.
        std::memcpy(&entry, group.data() + 6 + k * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.width, expected[k].size);
        EXPECT_EQ(entry.height, expected[k].size);
        EXPECT_EQ(entry.bitCount, expected[k].bits);
        const std::vector<uint8_t> image = Resource(MAKEINTRESOURCEA(3), entry.id);  // RT_ICON
        // Also proves that the image exists, as a missing one comes back empty and the header size
        // check below rejects zero bytes.
        ASSERT_EQ(image.size(), entry.bytes);
        BITMAPINFOHEADER info;
        ASSERT_GE(image.size(), sizeof info);
        std::memcpy(&info, image.data(), sizeof info);
        EXPECT_EQ(info.biWidth, expected[k].size);
        EXPECT_EQ(info.biHeight, 2 * expected[k].size);  // colour rows, then the mask
        EXPECT_EQ(info.biBitCount, expected[k].bits);
        // The icon loads as a real icon of that size.
        HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(14000), IMAGE_ICON, expected[k].size,
                                                   expected[k].size, LR_DEFAULTCOLOR));
        EXPECT_NE(icon, nullptr);
        // Loaded without LR_SHARED, the icon belongs to the test.
        if (icon) DestroyIcon(icon);
    }
}

TEST_F(ModuleResources, VersionBlockDescribesTheModule) {
    // Beside the test program, where the module was loaded from.
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    char* slash = std::strrchr(path, '\\');
    ASSERT_NE(slash, nullptr);
    std::strcpy(slash + 1, "Orvane.dll");
    DWORD ignored = 0;
    // The version functions take a path rather than a module handle, which is why the name was
    // built above.
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
    char* text = nullptr;
    UINT length = 0;
    // The returned pointer leads into the block, so the vector has to stay alive and unchanged
    // while the text is compared.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileDescription",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "FFT spectrum analyser effect");
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\OriginalFilename",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "Orvane.dll");
}

}  // namespace
