/*
 * Compiles .proto sources into a serialized descriptor set, and makes messages from such a set at
 * run time. `Compile` writes each file after its imports, and `Add` relies on that order when it
 * builds them into the catalog's pool. `Make` then looks names up there and among the messages
 * built into the program.
 */
#include "platform/runtime/MessageCatalog.h"

#include <set>

#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "platform/base/text/Format.h"
#include "platform/runtime/ScriptError.h"

namespace Zarn::Platform {
namespace {

namespace pb = google::protobuf;
using Files = std::map<std::string, std::string>;

// Serves the sources from memory. Neither it nor its streams copy the text, so the map must
// outlive them.
class Sources final : public pb::compiler::SourceTree {
public:
    explicit Sources(const Files& files) : m_files(files) {}

    /// The caller owns the stream.
    pb::io::ZeroCopyInputStream* Open(const std::string& path) override {
        const auto file = m_files.find(path);
        // Null sends the importer on to its fallback database, which is how imports of built-in
        // files are found.
        if (file == m_files.end()) return nullptr;
        return std::make_unique<pb::io::ArrayInputStream>(file->second.data(), file->second.size()).release();
    }

private:
    const Files& m_files;
};

struct FirstError final : pb::compiler::MultiFileErrorCollector {
    std::string text;

    void AddError(const std::string& path, int line, int, const std::string& message) override {
        // Keeps the first error, since later ones often only follow from it. Lines arrive counted
        // from zero, so 4 is shown as 5; a negative one concerns the file as a whole.
        if (text.empty())
            text = line < 0 ? Format("{0}: {1}", path, message) : Format("{0}:{1}: {2}", path, line + 1, message);
    }
};

void AppendAfterImports(const pb::FileDescriptor& file, std::set<std::string>& seen, pb::FileDescriptorSet& set) {
    // Marked before its imports are visited, so a file that several others import is written once.
    if (!seen.insert(file.name()).second) return;
    for (int index = 0; index < file.dependency_count(); ++index)
        AppendAfterImports(*file.dependency(index), seen, set);
    file.CopyTo(set.add_file());
}

}  // namespace

/// The module brings every file that it imports, so its pool stands alone and may hold a newer form of a built-in one.
struct MessageCatalog::Pool {
    // Declared ahead of the factory so that it is destroyed after it: the factory's prototypes
    // refer to these descriptors.
    pb::DescriptorPool descriptors;
    pb::DynamicMessageFactory factory;
    std::map<std::string, const pb::Descriptor*> byShortName;
};

MessageCatalog::MessageCatalog() : m_pool(std::make_unique<Pool>()) {}
MessageCatalog::~MessageCatalog() = default;

std::string MessageCatalog::Compile(const Files& files) {
    Sources sources(files);
    pb::DescriptorPoolDatabase builtIn(*pb::DescriptorPool::generated_pool());
    pb::compiler::SourceTreeDescriptorDatabase parsed(&sources, &builtIn);
    FirstError error;
    parsed.RecordErrorsTo(&error);
    // Errors of parsing and of validation both end up in `error`, whose text is read when a file
    // is not found.
    const pb::DescriptorPool pool(&parsed, parsed.GetValidationErrorCollector());

    pb::FileDescriptorSet set;
    std::set<std::string> seen;
    for (const auto& [path, text] : files) {
        const pb::FileDescriptor* file = pool.FindFileByName(path);
        if (!file) throw ModuleError(error.text);
        AppendAfterImports(*file, seen, set);
    }
    return set.SerializeAsString();
}

void MessageCatalog::Add(const std::string& descriptors) {
    pb::FileDescriptorSet set;
    if (!set.ParseFromString(descriptors))
        throw ModuleError("This is not a valid module: its messages cannot be read.");
    for (const pb::FileDescriptorProto& description : set.file()) {
        // Fails when an import is not in the pool yet, or when the pool already has a different
        // file of that name.
        const pb::FileDescriptor* file = m_pool->descriptors.BuildFile(description);
        if (!file) throw ModuleError("This is not a valid module: " + description.name() + " does not hold together.");
        // Only top-level messages get a short name. If two packages share one, the first stays and
        // the other needs its full name.
        for (int index = 0; index < file->message_type_count(); ++index)
            m_pool->byShortName.emplace(file->message_type(index)->name(), file->message_type(index));
    }
}

std::unique_ptr<pb::Message> MessageCatalog::Make(const std::string& name) {
    // Full names in the module come first, so its form of a message wins over the built-in one.
    // Short names are the last resort.
    const pb::Descriptor* type = m_pool->descriptors.FindMessageTypeByName(name);
    if (!type) type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (!type && m_pool->byShortName.contains(name)) type = m_pool->byShortName[name];
    if (!type) throw KeyNotFoundError("There is no message " + name + ".");
    // The caller owns the message but must let go of it before the catalog, because its prototype
    // belongs to the factory.
    return std::unique_ptr<pb::Message>(m_pool->factory.GetPrototype(type)->New());
}

}  // namespace Zarn::Platform
