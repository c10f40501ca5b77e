/*
 * Turns note items, string lists and date-times into byte blobs and back. The encoders append to a
 * string through the Put functions; the decoders pull the same fields in the same order through a
 * Reader, which checks the remaining length before it takes bytes. A decoder accepts a blob only
 * if the format byte matches, each field is complete and nothing is left over. Encoder and decoder
 * must therefore change together, and for items CheckItems as well.
 */
#include "platform/lcppn/lncodec.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace lncodec {

namespace {

// Leading byte of every blob; a new layout gets a new value.
constexpr char kItemsFormat = 1;
constexpr char kListFormat = 1;
constexpr char kDatetimeFormat = 1;

// Stored in the blob before each item's value, so existing numbers must keep their meaning.
enum : unsigned char { kText = 0, kNumber = 1, kTextList = 2 };

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
// 02, and values below 128 take one byte.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

// Moves the sign into the lowest bit so that small negative numbers stay short: -1 becomes 1, 1
// becomes 2, -60 becomes 119. The shift left is done unsigned, and v >> 63 is all ones for a
// negative value.
void PutSigned(std::string& out, std::int64_t v) {
  PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutVarint(out, bytes.size());
  out.append(bytes);
}

// A cursor over a blob it does not own. pos_ never passes the end, so blob_.size() - pos_ cannot
// wrap around, and lengths are compared with that difference because pos_ + n could overflow.
class Reader {
 public:
  explicit Reader(std::string_view blob) : blob_(blob) {}

  bool Byte(unsigned char* v) {
    if (pos_ >= blob_.size()) return false;
    *v = static_cast<unsigned char>(blob_[pos_++]);
    return true;
  }
  bool Varint(std::uint64_t* v) {
    *v = 0;
    // At most ten bytes are read, with shifts 0 to 63; if the tenth still announces another, the
    // number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      unsigned char b = 0;
      if (!Byte(&b)) return false;
      *v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool Signed32(LNINT* v) {
    std::uint64_t u = 0;
    if (!Varint(&u)) return false;
    // Undoes PutSigned: the right side is 0 for an even u and all ones for an odd one, so 119
    // gives 59 with its bits flipped, which is -60.
    const auto s = static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
    if (s < INT32_MIN || s > INT32_MAX) return false;
    *v = static_cast<LNINT>(s);
    return true;
  }
  bool Bytes(std::string* out) {
    std::uint64_t n = 0;
    if (!Varint(&n) || n > blob_.size() - pos_) return false;
    out->assign(blob_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  // Like Bytes but without a copy: the result points into the blob and is valid only as long as
  // the blob's memory.
  bool View(std::string_view* out) {
    std::uint64_t n = 0;
    if (!Varint(&n) || n > blob_.size() - pos_) return false;
    *out = blob_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool Fixed64(std::uint64_t* v) {
    if (blob_.size() - pos_ < 8) return false;
    *v = 0;
    // Puts the lowest byte first whatever the machine's byte order, matching the loop in
    // EncodeItems. The cast to unsigned char keeps a byte of 0x80 or more from being
    // sign-extended.
    for (int i = 0; i < 8; ++i) *v |= static_cast<std::uint64_t>(static_cast<unsigned char>(blob_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return true;
  }
  // A count of elements, each at least one byte long.
  bool Count(std::uint64_t* n) { return Varint(n) && *n <= blob_.size() - pos_; }
  bool AtEnd() const { return pos_ == blob_.size(); }

 private:
  std::string_view blob_;
  std::size_t pos_ = 0;
};

void PutList(std::string& out, const std::vector<std::string>& list) {
  PutVarint(out, list.size());
  for (const auto& s : list) PutBytes(out, s);
}

bool ReadList(Reader& in, std::vector<std::string>* list) {
  std::uint64_t n = 0;
  // Count refuses a number larger than the bytes left, so a damaged count cannot ask for a huge
  // list. Even an empty string takes its length byte.
  if (!in.Count(&n)) return false;
  list->assign(n, std::string());
  for (auto& s : *list) {
    if (!in.Bytes(&s)) return false;
  }
  return true;
}

bool ReadFormat(Reader& in, char expected) {
  unsigned char format = 0;
  return in.Byte(&format) && format == static_cast<unsigned char>(expected);
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool IsFormName(std::string_view name) {
  constexpr std::string_view kForm = "form";
  if (name.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kForm[i]) return false;
  }
  return true;
}

}  // namespace

std::string EncodeItems(const std::vector<LNItem>& items) {
  std::string out(1, kItemsFormat);
  PutVarint(out, items.size());
  for (const auto& item : items) {
    PutBytes(out, item.name);
    if (const auto* text = std::get_if<std::string>(&item.value)) {
      out += static_cast<char>(kText);
      PutBytes(out, *text);
    } else if (const auto* number = std::get_if<double>(&item.value)) {
      out += static_cast<char>(kNumber);
      // The bit pattern is stored, not a decimal text, so a double comes back exactly.
      const auto bits = std::bit_cast<std::uint64_t>(*number);
      for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    } else {
      out += static_cast<char>(kTextList);
      PutList(out, std::get<std::vector<std::string>>(item.value));
    }
  }
  return out;
}

// On false the list may already hold some decoded items, so callers must not use it then.
bool DecodeItems(std::string_view blob, std::vector<LNItem>* items) {
  Reader in(blob);
  std::uint64_t n = 0;
  if (!ReadFormat(in, kItemsFormat) || !in.Count(&n)) return false;
  items->assign(n, LNItem{});
  for (auto& item : *items) {
    unsigned char type = 0;
    if (!in.Bytes(&item.name) || !in.Byte(&type)) return false;
    if (type == kText) {
      std::string text;
      if (!in.Bytes(&text)) return false;
      item.value = std::move(text);
    } else if (type == kNumber) {
      std::uint64_t bits = 0;
      if (!in.Fixed64(&bits)) return false;
      item.value = std::bit_cast<double>(bits);
    } else if (type == kTextList) {
      std::vector<std::string> list;
      if (!ReadList(in, &list)) return false;
      item.value = std::move(list);
    } else {
      return false;
    }
  }
  return in.AtEnd();
}

// Walks the blob with the same checks as DecodeItems but copies nothing except the form's value.
// The first item named "form" in any case decides: a text gives itself, a list its first entry, a
// number or an empty list an empty string. As form is filled on the way, it counts only when the
// result is true.
bool CheckItems(std::string_view blob, std::string* form) {
  Reader in(blob);
  std::uint64_t n = 0;
  if (!ReadFormat(in, kItemsFormat) || !in.Count(&n)) return false;
  form->clear();
  bool formSeen = false;
  for (std::uint64_t i = 0; i < n; ++i) {
    std::string_view name;
    unsigned char type = 0;
    if (!in.View(&name) || !in.Byte(&type)) return false;
    // Later items of that name are still checked but no longer change the form.
    const bool isForm = !formSeen && IsFormName(name);
    formSeen = formSeen || isForm;
    if (type == kText) {
      std::string_view text;
      if (!in.View(&text)) return false;
      if (isForm) form->assign(text);
    } else if (type == kNumber) {
      std::uint64_t bits = 0;
      if (!in.Fixed64(&bits)) return false;
    } else if (type == kTextList) {
      std::uint64_t count = 0;
      if (!in.Count(&count)) return false;
      for (std::uint64_t j = 0; j < count; ++j) {
        std::string_view entry;
        if (!in.View(&entry)) return false;
        if (isForm && j == 0) form->assign(entry);
      }
    } else {
      return false;
    }
  }
  return in.AtEnd();
}

std::string EncodeStringList(const std::vector<std::string>& list) {
  std::string out(1, kListFormat);
  PutList(out, list);
  return out;
}

bool DecodeStringList(std::string_view blob, std::vector<std::string>* list) {
  Reader in(blob);
  // AtEnd comes last, so bytes after a complete list make the blob invalid.
  return ReadFormat(in, kListFormat) && ReadList(in, list) && in.AtEnd();
}

std::string EncodeDatetime(const LNDatetime& value) {
  LNINT month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  // Plain reads of the value's fields: they cannot fail.
  value.GetDate(&month, &day, &year);
  value.GetTime(&hour, &minute, &second, &hundredths);
  std::string out(1, kDatetimeFormat);
  // DecodeDatetime reads these nine numbers in this order. They are written signed, so negative
  // values survive.
  for (LNINT v : {year, month, day, hour, minute, second, hundredths, value.GetTimeZone(), value.GetKind()}) {
    PutSigned(out, v);
  }
  // One bit each for daylight saving, date and time: a value with a date, no time and daylight
  // saving set gives 3.
  out += static_cast<char>((value.GetIsDST() ? 1 : 0) | (value.HasDate() ? 2 : 0) | (value.HasTime() ? 4 : 0));
  return out;
}

bool DecodeDatetime(std::string_view blob, LNDatetime* value) {
  Reader in(blob);
  LNINT year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0, zone = 0, kind = 0;
  unsigned char flags = 0;
  if (!ReadFormat(in, kDatetimeFormat)) return false;
  for (LNINT* v : {&year, &month, &day, &hour, &minute, &second, &hundredths, &zone, &kind}) {
    if (!in.Signed32(v)) return false;
  }
  // Only three flag bits exist, so a value above 7 is refused.
  if (!in.Byte(&flags) || !in.AtEnd() || flags > 7) return false;
  // Built in a local value, so a refused blob leaves the caller's date-time untouched.
  LNDatetime result;
  // SetDate takes month, day, year, while the blob holds the year first.
  result.SetDate(month, day, year);
  result.SetTime(hour, minute, second, hundredths);
  result.SetTimeZone(zone);
  result.SetIsDST((flags & 1) != 0);
  result.SetHasDate((flags & 2) != 0);
  result.SetHasTime((flags & 4) != 0);
  result.SetKind(kind);
  *value = result;
  return true;
}

}  // namespace lncodec
