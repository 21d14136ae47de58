/*
 * Gathers a block device's label, id, file-system type and version without opening the device.
 * namesWithoutOpening first reads udev's database, unless the sources turn it off. It then fills
 * gaps from the by-label and by-uuid links and stops once label, id and type are all known.
 * Otherwise it reads the blkid cache entry and drops the whole entry when it disagrees with what
 * is known or with the mount. For a device udev described, the entry's label is dropped too.
 * fillFrom is the merge rule at every step: a value already found is never replaced.
 */
#include "platform/posix/device_names.h"

#include <blkid/blkid.h>
#include <dirent.h>
#include <libudev.h>
#include <sys/stat.h>

#include <memory>

#include "platform/posix/volume_naming.h"

namespace platform::posix {
namespace {

// Lets unique_ptr close the directory stream on every return path.
struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// udev's database: its ID_FS_* properties of the device, written down when udev probed it.
DeviceNames fromUdevDatabase(dev_t device) {
    DeviceNames names;
    // The deleter releases the udev context on each early return; without a context nothing is
    // known and the names stay empty.
    std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), udev_unref);
    if (!context) return names;
    std::unique_ptr<udev_device, decltype(&udev_device_unref)> entry(
        udev_device_new_from_devnum(context.get(), 'b', device), udev_device_unref);
    // 'b' asks for the block device of that number; a device udev has no entry for gives empty
    // names.
    if (!entry) return names;
    // A missing property reads as empty text, so an absent _ENC form falls through to the plain
    // one.
    const auto property = [&](const char* name) {
        const char* value = udev_device_get_property_value(entry.get(), name);
        return std::string(value ? value : "");
    };
    // The _ENC forms keep every byte (as \xNN); the plain ones put "_" for some.
    names.label = unescapedUdevName(property("ID_FS_LABEL_ENC"));
    if (names.label.empty()) names.label = property("ID_FS_LABEL");
    names.uuid = unescapedUdevName(property("ID_FS_UUID_ENC"));
    if (names.uuid.empty()) names.uuid = property("ID_FS_UUID");
    // Type and version are read in their plain form only.
    names.type = property("ID_FS_TYPE");
    names.version = property("ID_FS_VERSION");
    return names;
}

// The name of the link in folder that leads to the block device, unescaped; empty for none.
std::string linkNameLeadingTo(const std::string& folder, dev_t device) {
    // A missing or unreadable folder, as on a system without udev's links, gives no name.
    std::unique_ptr<DIR, FolderCloser> listing(opendir(folder.c_str()));
    if (!listing) return {};
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat target {};
        // stat follows the link, so the mode and device number are those of what it leads to; a
        // broken link fails stat and is skipped.
        if (stat((folder + "/" + name).c_str(), &target) == 0 && S_ISBLK(target.st_mode) &&
            target.st_rdev == device)
            return unescapedUdevName(name);
    }
    return {};
}

// The blkid cache's entry for the device, as it was when the cache was last written. Nothing
// is probed: an entry this user cannot check is taken as it stands.
DeviceNames fromBlkidCache(const std::string& cacheFile, const std::string& devicePath) {
    DeviceNames names;
    blkid_cache cache = nullptr;
    // An empty cacheFile passes nullptr, which makes libblkid use its default cache; failing to
    // get a cache gives empty names.
    if (blkid_get_cache(&cache, cacheFile.empty() ? nullptr : cacheFile.c_str()) != 0 || !cache)
        return names;
    // BLKID_DEV_FIND only looks the device up in the cache; a device with no entry leaves the
    // names empty.
    if (blkid_dev entry = blkid_get_dev(cache, devicePath.c_str(), BLKID_DEV_FIND)) {
        blkid_tag_iterate tags = blkid_tag_iterate_begin(entry);
        const char* type = nullptr;
        const char* value = nullptr;
        while (tags && blkid_tag_next(tags, &type, &value) == 0) {
            const std::string tag = type ? type : "";
            const std::string text = value ? value : "";
            // Tags other than these four are ignored; a tag met twice keeps its last value.
            if (tag == "LABEL") names.label = text;
            if (tag == "UUID") names.uuid = text;
            if (tag == "TYPE") names.type = text;
            if (tag == "VERSION") names.version = text;
        }
        blkid_tag_iterate_end(tags);
    }
    blkid_put_cache(cache);
    return names;
}

}  // namespace

// Only empty fields are taken from other. For example, label "DATA" stays even when other says
// "OLD", while an empty uuid takes other's.
void DeviceNames::fillFrom(const DeviceNames& other) {
    if (label.empty()) label = other.label;
    if (uuid.empty()) uuid = other.uuid;
    if (type.empty()) type = other.type;
    if (version.empty()) version = other.version;
}

DeviceNames namesWithoutOpening(dev_t device, const std::string& devicePath,
                                const NameSources& sources, const MountedVolume& mounted) {
    DeviceNames names;
    // A test can turn the database off; the links and the cache are still read.
    if (sources.udevDatabase) names = fromUdevDatabase(device);
    DeviceNames links;
    links.label = linkNameLeadingTo(sources.byLabelFolder, device);
    links.uuid = linkNameLeadingTo(sources.byUuidFolder, device);
    names.fillFrom(links);
    // Version is not needed to stop here, so it may come back empty when the other three are
    // known.
    if (!names.label.empty() && !names.uuid.empty() && !names.type.empty()) return names;
    // Taken before the cache is read, so it tells only whether udev or its links knew anything;
    // empty() ignores version.
    const bool udevDescribed = !names.empty();
    DeviceNames cached = fromBlkidCache(sources.blkidCache, devicePath);
    // Only two known values that differ count. For example, udev uuid "A" against cache uuid "B"
    // drops the entry, but an empty udev uuid never conflicts with the cache's.
    const bool contradicted =
        (!names.uuid.empty() && !cached.uuid.empty() && cached.uuid != names.uuid) ||
        (!names.type.empty() && !cached.type.empty() && cached.type != names.type) ||
        !cacheEntryFitsMount(cached.type, cached.uuid, mounted.mountType, mounted.fsid);
    if (contradicted) return names;
    // Cleared so that fillFrom leaves the label as udev gave it, empty or not.
    if (udevDescribed) cached.label.clear();
    names.fillFrom(cached);
    return names;
}

}  // namespace platform::posix
