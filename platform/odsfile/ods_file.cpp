#include "platform/odsfile/ods_file.h"

#include "platform/odsfile/ods_read.h"

#include <vector>

namespace vq::ods {

bool IsOdsFile(const std::string& path) {
  const ReadOnlyFile file(path);
  uint64_t size = 0;
  if (!file.IsRegular(&size)) return false;
  unsigned char start[kOdsSignatureBytes];
  return file.ReadAt(0, start, sizeof start) == sizeof start && LooksLikeOdsFile(start);
}

OdsRefusal ReadOdsFile(const std::string& path, OdsFile* result) {
  *result = OdsFile();
  const ReadOnlyFile file(path);
  if (!file.IsRegular(&result->fileSize)) return ODS_CANNOT_OPEN;
  std::vector<unsigned char>& header = result->headerBytes;
  header.resize(kOdsSignatureBytes);
  const std::size_t got = file.ReadAt(0, header.data(), header.size());
  if (got < kOdsSignatureBytes) {
    header.resize(got);
    return got == 0 ? ODS_NOT_NOTES_FORMAT : ODS_HEADER_CUT;
  }
  if (!LooksLikeOdsFile(header)) return ODS_NOT_NOTES_FORMAT;

  // The header size is one of the few known ones, so this buffer stays small. The rest of
  // it is read on from the signature: no byte of the file is read twice.
  header.resize(ReadU32(header.data() + 2));
  header.resize(kOdsSignatureBytes + file.ReadAt(kOdsSignatureBytes,
                                                 header.data() + kOdsSignatureBytes,
                                                 header.size() - kOdsSignatureBytes));
  const OdsRefusal refusal = ParseOdsHeader(header, &result->header);
  if (refusal != ODS_READ_OK) return refusal;
  if (result->fileSize < result->header.recordedFileSize) return ODS_FILE_CUT;
  return ODS_READ_OK;
}

}  // namespace vq::ods
