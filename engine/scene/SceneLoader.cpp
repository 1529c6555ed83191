/*
 * Turns the JSON text of a scene into detached object trees in two passes. Build walks the
 * definitions, creates objects and behaviours, and queues a job for each behaviour that has a
 * "fields" block. The queue is then drained by FillFields, where a reference may pull in a
 * template file, whose own jobs join the end of the same queue. Once it is empty, the clone
 * references noted on the way are searched for cycles and the check registered for the scene's
 * name runs. One LoadSession serves one load and owns the parsed documents, which the queued jobs
 * point into.
 */
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

using nlohmann::json;

// Scales multiply every size below them (collider radii, sprites): a thousand is already absurd.
constexpr double kMaxScale = 1000;

// A function-local static exists from its first use, so a check can be registered during static
// initialisation of another source file. The transparent comparator lets a string_view be looked
// up without building a string.
std::map<std::string, SceneCheck, std::less<>>& SceneChecks() {
  static std::map<std::string, SceneCheck, std::less<>> checks;
  return checks;
}

// Only parse errors are caught here. When one is thrown the assignment has not happened, so `out`
// keeps its old value.
bool ParseJson(std::string_view text, json& out, std::string& error) {
  try {
    out = json::parse(text);
    return true;
  } catch (const json::parse_error& e) {
    error = e.what();
    return false;
  }
}

// Expects a JSON object, because key() throws on the elements of a list; callers test is_object()
// first. An object without keys passes.
bool CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
               std::string& error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool ok = false;
    for (auto a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      error = fmt::format("unknown key \"{}\"", it.key());
      return false;
    }
  }
  return true;
}

// Reads a scene or template file and builds its objects; fields are filled once every object
// of the scene exists, so references may point anywhere in the scene.
class LoadSession final : public FieldContext {
 public:
  explicit LoadSession(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // Reading "name" as text when the file holds a number there throws a JSON type error, for
  // example. It ends up here as an ordinary failed load, though the message can then name only the
  // file and not the object. Whatever was built is still held by the session and goes with it.
  std::optional<LoadedScene> Run(std::string_view sceneName, const std::string& file,
                                 std::string_view text, std::string& error) {
    try {
      return RunUnguarded(sceneName, file, text, error);
    } catch (const std::exception& e) {  // a value of an unexpected type deep in a codec
      error = fmt::format("{}: {}", file, e.what());
      return std::nullopt;
    }
  }

  // For a scene the first part of the path names a root, and the first root of that name wins;
  // each further part is a direct child of the object before it. In a template the root itself is
  // not named, so "Arm/Hand" starts at the root's child "Arm" and an empty path is the root.
  SceneObject* ResolveObject(std::string_view path, std::string& error) override {
    SceneObject* found = nullptr;
    std::string_view rest = path;
    // Cuts the next part off `rest`: "A/B/C" yields "A" and leaves "B/C". Without a slash the
    // whole remainder is the part and `rest` becomes empty, which ends the walk below.
    auto next = [&rest]() {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      return part;
    };
    if (currentTemplate_) {
      found = currentTemplate_;  // paths in a template start at its root
    } else {
      std::string_view first = next();
      for (auto& root : roots_)
        if (root->Name() == first) {
          found = root.get();
          break;
        }
    }
    while (found && !rest.empty()) found = found->FindChild(next());
    if (!found)
      error = fmt::format("no object \"{}\"{}", path, currentTemplate_ ? " in this template" : "");
    return found;
  }

  // Each template is built once per session and found in templates_ afterwards. It is entered
  // there before its fields are filled, so a template that names itself, or two that name each
  // other, resolve to the existing object instead of loading forever.
  SceneObject* ResolveTemplate(std::string_view name, std::string& error) override {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!SceneLoader::IsValidName(name)) {
      error = fmt::format("\"{}\" is not a valid template name", name);
      return nullptr;
    }
    auto path = assetsDir_ / "templates" / (std::string(name) + ".json");
    std::string text, failure;
    if (!ReadTextFile(path, text)) {
      error = fmt::format("template \"{}\" not found ({})", name, path.string());
      return nullptr;
    }
    // The document has to outlive this call, since the jobs queued by Build keep pointers to its
    // "fields" objects.
    json& doc = Keep(json{});
    if (!ParseJson(text, doc, failure)) {
      error = fmt::format("template {}: {}", path.string(), failure);
      return nullptr;
    }
    if (!doc.is_object() || doc.value("name", "") != name) {
      error = fmt::format("template {}: its \"name\" must be \"{}\"", path.string(), name);
      return nullptr;
    }
    // Build appends its jobs at the end, so those from this index on belong to this template. With
    // 3 jobs queued and 2 added, jobs 3 and 4 get the template root below. Without it their paths
    // would be looked up among the scene's roots.
    size_t firstJob = jobs_.size();
    auto root = Build(doc, path.string(), "", failure);
    if (!root) {
      error = failure;
      return nullptr;
    }
    SceneObject& added = scene_->AddTemplate(std::move(root));
    templates_.emplace(std::string(name), &added);
    for (size_t i = firstJob; i < jobs_.size(); ++i) jobs_[i].templateRoot = &added;
    return &added;
  }

 private:
  struct FieldJob {
    Behaviour* behaviour;
    // Points into a document held by docs_, so a job is valid only while the session lives.
    const json* fields;
    std::string file;
    std::string objectPath;
    SceneObject* templateRoot;  // set for objects of a template
  };

  // One reference of a field whose objects its behaviour clones as it starts.
  struct CloneReference {
    const SceneObject* owner;   // the behaviour's object
    const SceneObject* target;  // what it clones
    // An index into jobs_ and not a pointer, because jobs_ may reallocate as templates add to it.
    // It serves to name the faulty field in the error.
    size_t job;
    std::string field;
  };

  // Each document gets its own allocation, so the returned reference and pointers into it survive
  // docs_ growing.
  json& Keep(json doc) {
    docs_.push_back(std::make_unique<json>(std::move(doc)));
    return *docs_.back();
  }

  std::optional<LoadedScene> RunUnguarded(std::string_view sceneName, const std::string& file,
                                          std::string_view text, std::string& error) {
    json& doc = Keep(json{});
    std::string failure;
    if (!ParseJson(text, doc, failure)) {
      error = fmt::format("{}: {}", file, failure);
      return std::nullopt;
    }
    if (!doc.is_object() || !CheckKeys(doc, {"name", "objects", "note"}, failure)) {
      error = fmt::format("{}: {}", file, failure.empty() ? "expected an object" : failure);
      return std::nullopt;
    }
    if (doc.value("name", "") != sceneName) {
      error = fmt::format("{}: its \"name\" must be \"{}\"", file, sceneName);
      return std::nullopt;
    }
    scene_ = std::make_unique<Scene>(std::string(sceneName));
    // Both branches are lvalues, so this binds to a kept document and copies nothing. A scene
    // without "objects" is a valid empty scene.
    const json& objects = doc.contains("objects") ? doc["objects"] : Keep(json::array());
    if (!objects.is_array()) {
      error = fmt::format("{}: \"objects\" must be a list", file);
      return std::nullopt;
    }
    for (const json& def : objects) {
      auto root = Build(def, file, "", error);
      if (!root) return std::nullopt;
      roots_.push_back(std::move(root));
    }
    // Filling fields may load templates, which queue more jobs: index loop on purpose.
    for (size_t i = 0; i < jobs_.size(); ++i) {
      FieldJob job = jobs_[i];  // a copy: filling may grow jobs_
      if (!FillFields(job, i, error)) return std::nullopt;
    }
    // Has to wait until the queue is drained: a template loaded by the last job may add the
    // reference that closes a cycle.
    if (!CheckCloneCycles(error)) return std::nullopt;
    LoadedScene loaded{std::move(scene_), std::move(roots_)};
    // The scene has not adopted the roots at this point, so a check finds them in `loaded.roots`
    // and not through the scene's own root list.
    if (auto check = SceneChecks().find(sceneName); check != SceneChecks().end()) {
      std::string why;
      if (!check->second(loaded, why)) {
        error = fmt::format("{}: {}", file, why);
        return std::nullopt;  // what was built goes without any call
      }
    }
    return loaded;
  }

  // On failure `error` already holds the file and the full object path, so a parent passes a
  // child's failure up unchanged. `def` must lie in a document kept by the session, because the
  // jobs point into it.
  std::unique_ptr<SceneObject> Build(const json& def, const std::string& file,
                                     const std::string& parentPath, std::string& error) {
    std::string failure;
    if (!def.is_object() || !def.contains("name") || !def["name"].is_string()) {
      error = fmt::format("{}: under \"{}\": every object needs a \"name\" text", file, parentPath);
      return nullptr;
    }
    std::string name = def["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Returns nullptr so that a failing step can write `return fail(...)` and have it convert to
    // the empty result.
    auto fail = [&](const std::string& why) {
      error = fmt::format("{}: object \"{}\": {}", file, path, why);
      return nullptr;
    };
    if (!CheckKeys(def,
                   {"name", "tag", "active", "position", "rotation", "scale", "behaviours",
                    "children", "note"},
                   failure))
      return fail(failure);

    auto object = std::make_unique<SceneObject>(name);
    Vec3 position, scale{1, 1, 1};
    float rotation = 0;
    bool active = true;
    std::string tag;
    if (def.contains("tag") && !FieldCodec<std::string>::Load(tag, def["tag"], *this, failure))
      return fail("tag: " + failure);
    if (def.contains("active") && !FieldCodec<bool>::Load(active, def["active"], *this, failure))
      return fail("active: " + failure);
    if (def.contains("position") &&
        !FieldCodec<Vec3>::Load(position, def["position"], *this, failure))
      return fail("position: " + failure);
    if (def.contains("rotation") &&
        !FieldCodec<float>::Load(rotation, def["rotation"], *this, failure))
      return fail("rotation: " + failure);
    if (def.contains("scale")) {
      if (!detail::CheckNumbers(def["scale"], -kMaxScale, kMaxScale, failure) ||
          !FieldCodec<Vec3>::Load(scale, def["scale"], *this, failure))
        return fail("scale: " + failure);
      // A two-number scale is meant for the plane: [2, 3] becomes (2, 3, 1), leaving depth
      // unscaled.
      if (def["scale"].size() == 2) scale.z = 1;
    }
    object->SetTag(tag);
    // Neither behaviours nor children are attached yet, so changing the activity here has nobody
    // to notify.
    object->SetActive(active);
    object->SetLocalPosition(position);
    object->SetLocalRotation(rotation);
    object->SetLocalScale(scale);

    if (def.contains("behaviours")) {
      const json& list = def["behaviours"];
      if (!list.is_array()) return fail("\"behaviours\" must be a list");
      for (const json& bdef : list) {
        if (!bdef.is_object() || !bdef.contains("kind") || !bdef["kind"].is_string())
          return fail("every behaviour needs a \"kind\" text");
        if (!CheckKeys(bdef, {"kind", "enabled", "fields", "note"}, failure)) return fail(failure);
        std::string kindName = bdef["kind"].get<std::string>();
        const KindInfo* kind = KindRegistry::Global().Find(kindName);
        if (!kind) return fail(fmt::format("unknown behaviour kind \"{}\"", kindName));
        // Kinds are compared by the address of their registry entry, so a second behaviour of the
        // same kind on one object is refused whatever its fields say.
        for (size_t i = 0; i < object->BehaviourCount(); ++i)
          if (&object->BehaviourAt(i).Kind() == kind)
            return fail(fmt::format("behaviour {} is attached twice", kindName));
        bool enabled = true;
        if (bdef.contains("enabled") &&
            !FieldCodec<bool>::Load(enabled, bdef["enabled"], *this, failure))
          return fail(fmt::format("behaviour {}: enabled: {}", kindName, failure));
        Behaviour& b = object->AddBehaviour(kind->create(), kind);
        b.SetEnabled(enabled);  // no calls: the object is not in any frame yet
        if (bdef.contains("fields")) {
          if (!bdef["fields"].is_object())
            return fail(fmt::format("behaviour {}: \"fields\" must be an object", kindName));
          // The behaviour stays at its address when ownership of the object moves to a parent or
          // the scene. The template root is left null and set by ResolveTemplate if this tree is a
          // template.
          jobs_.push_back({&b, &bdef["fields"], file, path, nullptr});
        }
        // Checked here and not while filling, because a behaviour without "fields" gets no job and
        // would slip past FillFields.
        if (const FieldInfo* missing = MissingRequiredField(*kind, bdef)) {
          error = fmt::format("{}: object \"{}\", behaviour {}, field \"{}\": not set (required)",
                              file, path, kindName, missing->name);
          return nullptr;
        }
      }
    }
    if (def.contains("children")) {
      const json& children = def["children"];
      if (!children.is_array()) return fail("\"children\" must be a list");
      for (const json& cdef : children) {
        auto child = Build(cdef, file, path, error);
        if (!child) return nullptr;
        AppendChild(*object, std::move(child));
      }
    }
    return object;
  }

  // Defined further down, after the friend class it needs. That class has to stand outside the
  // unnamed namespace, or it would not be the one SceneObject befriends.
  static void AppendChild(SceneObject& parent, std::unique_ptr<SceneObject> child);

  // The first Required field of `kind` that the behaviour's data leaves out, null or empty.
  static const FieldInfo* MissingRequiredField(const KindInfo& kind, const json& bdef) {
    const json* fields = bdef.contains("fields") ? &bdef["fields"] : nullptr;
    for (const FieldInfo& field : kind.fields) {
      if (!field.required) continue;
      if (!fields) return &field;
      const auto it = fields->find(field.name);
      // A null or an empty list counts as not set, so [] for a required field is refused; an empty
      // text passes this test.
      if (it == fields->end() || it->is_null() || (it->is_array() && it->empty())) return &field;
    }
    return nullptr;
  }

  // currentTemplate_ tells ResolveObject where paths start while this job is filled. Loading
  // another template from in here only queues that template's jobs, so the setting stays right for
  // the remaining fields.
  bool FillFields(const FieldJob& job, size_t jobIndex, std::string& error) {
    currentTemplate_ = job.templateRoot;
    const KindInfo& kind = job.behaviour->Kind();
    for (auto it = job.fields->begin(); it != job.fields->end(); ++it) {
      const FieldInfo* field = KindRegistry::FindField(kind, it.key());
      std::string failure;
      if (!field) {
        failure = "no such field";
      } else if (KindRegistry::CheckRanges(*field, it.value(), failure)) {
        if (!field->load(*job.behaviour, it.value(), *this, failure)) {
          // The outcome is read from `failure` below, so a codec that fails without giving a
          // reason needs a text here to be noticed.
          if (failure.empty()) failure = "value does not fit";
        } else if (field->clonedOnStart) {
          // Runs while currentTemplate_ is still set, since the references are resolved a second
          // time and must lead to the same objects.
          NoteClonedReferences(it.value(), field->clonedKey,
                               {&job.behaviour->Object(), nullptr, jobIndex, it.key()});
        }
      }
      if (!failure.empty()) {
        error = FieldMessage(job, it.key(), failure);
        currentTemplate_ = nullptr;
        return false;
      }
    }
    currentTemplate_ = nullptr;
    return true;
  }

  // Every reference in `value` (under `key` of each record, when given); they resolved already.
  void NoteClonedReferences(const json& value, const std::string& key, const CloneReference& from) {
    // Lists are walked with the same key. For a record only the value under `key` is followed, now
    // with an empty key, so the object found there is taken as the reference itself. With key
    // "item", [{"item": R, "count": 3}] notes R alone.
    if (value.is_array()) {
      for (const json& item : value) NoteClonedReferences(item, key, from);
    } else if (value.is_object() && !key.empty()) {
      if (auto it = value.find(key); it != value.end()) NoteClonedReferences(*it, {}, from);
    } else if (value.is_object()) {
      std::string unused;
      if (SceneObject* target = detail::ResolveReference(value, *this, unused)) {
        cloneRefs_.push_back(from);
        cloneRefs_.back().target = target;
      }
    }
  }

  std::string FieldMessage(const FieldJob& job, std::string_view field,
                           std::string_view failure) const {
    return fmt::format("{}: object \"{}\", behaviour {}, field \"{}\": {}", job.file,
                       job.objectPath, job.behaviour->Kind().name, field, failure);
  }

  // Cloning an object clones its whole tree, and every behaviour in that tree with a
  // ClonedOnStart field clones what the field names as soon as the copy starts. If that leads
  // back to an object already being cloned, every copy makes another: refuse such scene data.
  bool CheckCloneCycles(std::string& error) {
    // A depth-first search in which an edge leads from a cloned object to whatever the behaviours
    // in its tree clone. Say a scene object clones A, A clones B, and a child of B clones A. The
    // search starts at A, goes on to B, and there meets A in state 1, which gives "A -> B -> A".
    std::map<const SceneObject*, int> state;  // absent: unseen, 1: being cloned, 2: done
    std::vector<const SceneObject*> cloning;  // the objects being cloned, outermost first
    std::function<bool(const SceneObject*)> visit = [&](const SceneObject* node) {
      state[node] = 1;
      cloning.push_back(node);
      for (const CloneReference& ref : cloneRefs_) {
        if (!Contains(*node, *ref.owner)) continue;
        // Looking up an unseen target inserts 0, and the visit that follows at once sets it to 1.
        const int seen = state[ref.target];
        if (seen == 1) {
          error = CycleMessage(cloning, ref);
          return false;
        }
        if (seen == 0 && !visit(ref.target)) return false;
      }
      // Leaving the stack and becoming done go together: an object reached again by another route
      // is then neither a cycle nor searched twice.
      cloning.pop_back();
      state[node] = 2;
      return true;
    };
    // Starting from the targets is enough, because an object that nothing clones cannot be part of
    // a cycle.
    for (const CloneReference& ref : cloneRefs_)
      if (!state.count(ref.target) && !visit(ref.target)) return false;
    return true;
  }

  // An object counts as inside its own tree, so a behaviour that clones its own object is found as
  // a cycle of one.
  static bool Contains(const SceneObject& tree, const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
      if (p == &tree) return true;
    return false;
  }

  std::string CycleMessage(const std::vector<const SceneObject*>& cloning,
                           const CloneReference& closing) const {
    // The target is in state 1 and so is on the stack. Objects before it only lead to the cycle
    // and are dropped: with S, A, B on the stack and A closing it, the chain reads "A -> B -> A".
    auto from = std::find(cloning.begin(), cloning.end(), closing.target);
    std::string chain;
    for (auto it = from; it != cloning.end(); ++it) chain += ObjectPath(**it) + " -> ";
    chain += ObjectPath(*closing.target);
    return FieldMessage(
        jobs_[closing.job], closing.field,
        fmt::format("each copy of \"{}\" would clone it again as it starts ({}), without end",
                    ObjectPath(*closing.target), chain));
  }

  static std::string ObjectPath(const SceneObject& o) {
    return o.Parent() ? ObjectPath(*o.Parent()) + "/" + o.Name() : o.Name();
  }

  std::filesystem::path assetsDir_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // Finds templates by name without owning them; scene_ does.
  std::map<std::string, SceneObject*, std::less<>> templates_;
  std::vector<FieldJob> jobs_;
  std::vector<std::unique_ptr<json>> docs_;
  // Null while a job of the scene itself is filled.
  SceneObject* currentTemplate_ = nullptr;
  std::vector<CloneReference> cloneRefs_;
};

}  // namespace

// Friend access: the loader assembles trees before any scene owns them.
class SceneLoaderAccess {
 public:
  // Links the two objects and nothing more: the child's local transform is kept, and neither
  // activity nor the scene pointer is updated.
  static void AppendChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
  }
};

void LoadSession::AppendChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  SceneLoaderAccess::AppendChild(parent, std::move(child));
}

SceneLoader::SceneLoader(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

void SceneLoader::SetSceneCheck(std::string sceneName, SceneCheck check) {
  if (check)
    SceneChecks()[std::move(sceneName)] = std::move(check);
  else
    SceneChecks().erase(sceneName);
}

// Letters, digits, '_' and '-' only, 64 at most. Dots and slashes are refused, so a name cannot
// lead out of its folder. The cast matters because isalnum is undefined for negative char values.
bool SceneLoader::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

std::optional<LoadedScene> SceneLoader::Load(std::string_view sceneName, std::string& error) {
  if (!IsValidName(sceneName)) {
    error = fmt::format("\"{}\" is not a valid scene name", sceneName);
    return std::nullopt;
  }
  auto path = assetsDir_ / "scenes" / (std::string(sceneName) + ".json");
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = fmt::format("{}: cannot be read", path.string());
    return std::nullopt;
  }
  return LoadSession(assetsDir_).Run(sceneName, path.string(), text, error);
}

// Does all the work of a real load, including templates, clone cycles and the registered scene
// check.
bool SceneLoader::Check(std::string_view sceneName, std::string& error) {
  return Load(sceneName, error).has_value();  // what was built is freed without any call
}

// The name is not held to IsValidName here, as it does not become a file name, but the text's own
// "name" must still equal it. The "(text)" label takes the place of the path in messages.
std::optional<LoadedScene> SceneLoader::LoadFromText(std::string_view sceneName,
                                                     std::string_view text, std::string& error) {
  return LoadSession(assetsDir_).Run(sceneName, std::string(sceneName) + " (text)", text, error);
}

}  // namespace engine
