/*
 * Reads and writes the weights file: a fixed header, a description, the 16-bit table values, the
 * ProbCut fits and a closing CRC-32, with numbers stored low byte first. load_weights gets the
 * bytes through read_data_file and passes them to parse_weights, which checks sizes, checksum,
 * layout and fits before it changes the caller's weights. serialize_weights writes the fields in
 * the order parse_weights reads them, so the two must change together. weights_layout_hash ties a
 * file to the tables and stages it was made for.
 */
#include "learned/weights.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr char MAGIC[8] = {'O', 'T', 'H', 'W', 'G', 'H', 'T', '\n'};
// Magic, version, layout, description length.
constexpr std::size_t FIXED_HEADER = 8 + 4 + 4 + 4;

// Built from single bytes, so neither the host's byte order nor the alignment of p matters; four
// bytes must be readable.
std::uint32_t read_u32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

void append_u32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// The fits' floats, three to a fit, for a fitted depth.
std::size_t probcut_floats(std::uint32_t fitted_depth) {
  return std::size_t{PROBCUT_STAGES} * (fitted_depth + 1) * 3;
}

// A fit the search can use without dividing by zero or running away.
bool sound_fit(const ProbCutFit& fit) {
  return std::isfinite(fit.a) && std::isfinite(fit.b) && std::isfinite(fit.sigma) &&
         fit.sigma >= 0 && std::abs(fit.a) <= 100 && std::abs(fit.b) <= 100 && fit.sigma <= 100;
}

// Holds the effect of eight steps of the reflected CRC-32 for each byte value. Entry 128 shifts
// down to 1 in seven rounds, and the eighth leaves 0xedb88320.
const std::array<std::uint32_t, 256> CRC_TABLE = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size) {
  // Starting from all ones makes leading zero bytes affect the result. With size 0 the two
  // inversions cancel and the answer is 0.
  std::uint32_t c = 0xffffffffU;
  for (std::size_t i = 0; i < size; ++i) c = CRC_TABLE[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffU;
}

std::uint32_t weights_layout_hash() {
  // Every table's place and size, the stage count and the rule for stages:
  // weights made for other features never load.
  std::string layout;
  for (int kind = 0; kind < PATTERN_KIND_COUNT; ++kind) {
    append_u32(layout, static_cast<std::uint32_t>(pattern_table_offset(static_cast<PatternKind>(kind))));
    append_u32(layout, static_cast<std::uint32_t>(PATTERN_SQUARES[kind]));
  }
  for (int kind = 0; kind < GLOBAL_KIND_COUNT; ++kind)
    append_u32(layout, static_cast<std::uint32_t>(GLOBAL_TABLE_SIZES[kind]));
  // One byte for each disc count from 0 to 64, so moving a stage boundary changes the hashed data.
  for (int discs = 0; discs <= 64; ++discs) layout.push_back(static_cast<char>(stage_of_discs(discs)));
  // The instances' squares, through the features of a few fixed positions.
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    const Bitboard mover = seed * 0x9e3779b97f4a7c15ULL, opponent = ~mover & (seed * 0xc2b2ae3d27d4eb4fULL);
    FeatureIndices indices;
    pattern_features(mover, opponent, indices);
    for (const std::uint32_t index : indices) append_u32(layout, index);
  }
  return crc32_of(reinterpret_cast<const std::uint8_t*>(layout.data()), layout.size());
}

WeightsStatus parse_weights(const std::uint8_t* data, std::size_t size, PatternWeights& weights) {
  // Compares just the bytes there are: a file cut inside the magic, or an empty one, passes here
  // and is reported as truncated by the next check.
  if (std::memcmp(data, MAGIC, std::min(size, sizeof MAGIC)) != 0) return WeightsStatus::bad_header;
  if (size < FIXED_HEADER + 4) return WeightsStatus::truncated;
  // Another version's body has another shape: a whole file of it is told
  // apart by its checksum before its shape is read.
  if (read_u32(data + 8) != WEIGHTS_FORMAT_VERSION)
    return crc32_of(data, size - 4) == read_u32(data + size - 4) ? WeightsStatus::bad_version
                                                                  : WeightsStatus::bad_checksum;
  const std::uint32_t description_length = read_u32(data + 16);
  if (description_length > MAX_DESCRIPTION_LENGTH) return WeightsStatus::bad_header;
  if (size < FIXED_HEADER + description_length + 4) return WeightsStatus::truncated;
  const std::uint8_t* count_field = data + FIXED_HEADER + description_length;
  const std::uint64_t count = read_u32(count_field);
  // count comes straight from the file, so the sum is done in 64 bits: even 2 * (2^32 - 1) does
  // not wrap, and a count too large for the file fails the size check below.
  const std::uint64_t fits_at = FIXED_HEADER + description_length + 4 + 2 * count;
  if (size < fits_at + 4) return WeightsStatus::truncated;
  const std::uint32_t fitted_depth = read_u32(data + fits_at);
  // This bound also limits the index d into stage further down, so it must be checked before the
  // fits are read.
  if (fitted_depth > MAX_PROBCUT_FIT_DEPTH) return WeightsStatus::bad_header;
  const std::uint64_t total = fits_at + 4 + 4 * probcut_floats(fitted_depth) + 4;
  if (size < total) return WeightsStatus::truncated;
  if (size > total) return WeightsStatus::bad_header;
  // The size is settled first so that a cut file is reported as such and not as damaged. The
  // layout is compared after the checksum so that a damaged hash is not mistaken for another
  // evaluation's.
  if (crc32_of(data, size - 4) != read_u32(data + size - 4)) return WeightsStatus::bad_checksum;
  if (read_u32(data + 12) != weights_layout_hash() || count != weights.values.size())
    return WeightsStatus::bad_layout;
  // The fits go into a local copy, since one can still fail sound_fit after others have been
  // stored.
  ProbCutFits probcut;
  probcut.fitted_depth = static_cast<int>(fitted_depth);
  const std::uint8_t* f = data + fits_at + 4;
  for (auto& stage : probcut.fits)
    for (std::uint32_t d = 0; d <= fitted_depth; ++d) {
      ProbCutFit& fit = stage[d];
      for (float* field : {&fit.a, &fit.b, &fit.sigma}) {
        *field = std::bit_cast<float>(read_u32(f));
        f += 4;
      }
      if (!sound_fit(fit)) return WeightsStatus::bad_header;
    }
  // Every check has passed: only now is weights changed.
  weights.description.assign(reinterpret_cast<const char*>(data + FIXED_HEADER), description_length);
  const std::uint8_t* p = count_field + 4;
  for (std::int16_t& value : weights.values) {
    // The bytes are joined as unsigned and then converted to signed: 0xe2 0xff is 0xffe2, which
    // becomes -30.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    p += 2;
  }
  weights.probcut = probcut;
  return WeightsStatus::ok;
}

WeightsStatus read_data_file(const char* path, std::size_t limit, std::vector<std::uint8_t>& data) {
  std::error_code error;
  const auto type = std::filesystem::status(path, error).type();
  // The type is tested before error because a missing path may set error as well and would then be
  // reported as unreadable.
  if (type == std::filesystem::file_type::not_found) {
    // A link that leads nowhere is a file that is there but unusable.
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
      return WeightsStatus::missing;
    return WeightsStatus::unreadable;
  }
  if (error) return WeightsStatus::unreadable;
  // Refused before opening: fopen can succeed on a directory, and opening a pipe can block.
  if (type != std::filesystem::file_type::regular) return WeightsStatus::not_regular_file;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return WeightsStatus::unreadable;
  // The buffer takes at most limit bytes and then shrinks to what was read. A larger file is cut
  // there without an error, so the caller has to pick a limit that lets it notice.
  data.resize(limit);
  const std::size_t size = std::fread(data.data(), 1, limit, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return WeightsStatus::unreadable;
  data.resize(size);
  return WeightsStatus::ok;
}

WeightsStatus load_weights(const char* path, PatternWeights& weights) {
  // One byte more than any valid file, so that trailing bytes are seen.
  const std::size_t limit = FIXED_HEADER + MAX_DESCRIPTION_LENGTH + 4 + 2 * weights.values.size() +
                            4 + 4 * probcut_floats(MAX_PROBCUT_FIT_DEPTH) + 4 + 1;
  std::vector<std::uint8_t> data;
  if (const WeightsStatus status = read_data_file(path, limit, data); status != WeightsStatus::ok)
    return status;
  return parse_weights(data.data(), data.size(), weights);
}

std::string serialize_weights(const PatternWeights& weights) {
  std::string out(MAGIC, sizeof MAGIC);
  append_u32(out, WEIGHTS_FORMAT_VERSION);
  append_u32(out, weights_layout_hash());
  // Cut to the limit that parse_weights enforces, or the saved file could not be loaded again;
  // fitted_depth is clamped below for the same reason.
  const std::size_t length = std::min<std::size_t>(weights.description.size(), MAX_DESCRIPTION_LENGTH);
  append_u32(out, static_cast<std::uint32_t>(length));
  out.append(weights.description, 0, length);
  append_u32(out, static_cast<std::uint32_t>(weights.values.size()));
  for (const std::int16_t value : weights.values) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<char>(bits & 0xff));
    out.push_back(static_cast<char>(bits >> 8));
  }
  const ProbCutFits& probcut = weights.probcut;
  const int fitted_depth = std::clamp(probcut.fitted_depth, 0, MAX_PROBCUT_FIT_DEPTH);
  append_u32(out, static_cast<std::uint32_t>(fitted_depth));
  for (const auto& stage : probcut.fits)
    for (int d = 0; d <= fitted_depth; ++d)
      for (const float field : {stage[d].a, stage[d].b, stage[d].sigma})
        append_u32(out, std::bit_cast<std::uint32_t>(field));
  // The checksum has to be appended last, as it covers the bytes already in out.
  append_u32(out, crc32_of(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  return out;
}

bool save_weights(const char* path, const PatternWeights& weights) {
  const std::string bytes = serialize_weights(weights);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. It also flushes
  // buffered bytes, so a full disk may show up only here.
  return std::fclose(file) == 0 && written;
}

const char* weights_status_text(WeightsStatus status) {
  switch (status) {
    case WeightsStatus::ok: return "loaded";
    case WeightsStatus::missing: return "no such file";
    case WeightsStatus::not_regular_file: return "not a regular file";
    case WeightsStatus::unreadable: return "cannot be read";
    case WeightsStatus::truncated: return "cut short";
    case WeightsStatus::bad_header: return "not a weights file";
    case WeightsStatus::bad_version: return "another format version";
    case WeightsStatus::bad_layout: return "made for another evaluation";
    case WeightsStatus::bad_checksum: return "damaged (checksum mismatch)";
  }
  // Reached for a value that is no enumerator; with no default case, compilers can warn when a new
  // status has no text.
  return "unknown";
}
