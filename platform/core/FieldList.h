#pragma once
// Plat::FieldList: the fields of a component type that scene files set and
// Instantiate copies, each by name. Built once per type by its Describe
// function (see ComponentRegistry.h):
//
//   static void Describe(Plat::FieldList& f) {
//       Base::Describe(f);                              // base-class fields first
//       f.Add("playSpeed", &Date::playSpeed);
//       f.Add("view", &Engine::view);                   // Ref<View>: a path in the file
//       f.Enum("playType", &Date::playType, {{"Pause", PlayType::Pause}, {"Play", PlayType::Play}});
//       f.Property("zIndex", &Element::zIndex, &Element::SetZIndex);
//   }
//
// Member pointers may name a base class's members. Enum fields read an int or
// one of the given names; they write the name when there is one. A number
// that is none of the given values logs "field [f] of [type] is out of
// range" and keeps the value the field had.

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Plat {

struct FieldInfo {
    std::string name;
    // Sets the field from JSON; false when the value has the wrong form.
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    // dst.field := src.field, with references into the copied subtree remapped.
    std::function<void(Component& dst, const Component& src, const RemapTable&)> copy;
};

class FieldList {
public:
    template <class C, class V>
    FieldList& Add(std::string name, V C::*member)
    {
        // Enumerations go through Enum, which knows their values.
        static_assert(!std::is_enum_v<V>, "enum fields are added with Enum(name, member, names)");
        return AddMember(std::move(name), member);
    }

    template <class C, class E>
    requires std::is_enum_v<E> FieldList& Enum(std::string name, E C::*member,
                                               std::initializer_list<std::pair<std::string_view, E>> names);

    // A getter/setter pair (the setter may take V or const V&).
    template <class C, class G, class S>
    FieldList& Property(std::string name, G (C::*getter)() const, S setter)
    {
        using V = std::remove_cvref_t<G>;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [setter](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            C* o = dynamic_cast<C*>(&c);
            if (!o) return false;
            V v{};
            if constexpr (requires { typename V::element_type; }) {
                return false;  // references need a field: use Add
            } else {
                if (!FieldCodec<V>::Read(j, v, ctx)) return false;
                (o->*setter)(v);
                return true;
            }
        };
        f.write = [getter](const Component& c) -> nlohmann::json {
            const C* o = dynamic_cast<const C*>(&c);
            return o ? FieldCodec<V>::Write((o->*getter)()) : nlohmann::json();
        };
        f.copy = [getter, setter](Component& dst, const Component& src, const RemapTable& table) {
            C* d = dynamic_cast<C*>(&dst);
            const C* s = dynamic_cast<const C*>(&src);
            if (!d || !s) return;
            V v = (s->*getter)();
            FieldCodec<V>::Remap(v, table);
            (d->*setter)(v);
        };
        return Push(std::move(f));
    }

    // Anything else: supply the three functions yourself (copy may be empty).
    FieldList& Custom(FieldInfo info) { return Push(std::move(info)); }

    const FieldInfo* Find(std::string_view name) const
    {
        for (const FieldInfo& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<FieldInfo>& fields() const { return fields_; }

private:
    template <class C, class V>
    FieldList& AddMember(std::string name, V C::*member)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            C* o = dynamic_cast<C*>(&c);
            return o && FieldCodec<V>::Read(j, o->*member, ctx);
        };
        f.write = [member](const Component& c) -> nlohmann::json {
            const C* o = dynamic_cast<const C*>(&c);
            return o ? FieldCodec<V>::Write(o->*member) : nlohmann::json();
        };
        f.copy = [member](Component& dst, const Component& src, const RemapTable& table) {
            C* d = dynamic_cast<C*>(&dst);
            const C* s = dynamic_cast<const C*>(&src);
            if (!d || !s) return;
            d->*member = s->*member;
            FieldCodec<V>::Remap(d->*member, table);
        };
        return Push(std::move(f));
    }

    FieldList& Push(FieldInfo f)
    {
        // A later description of the same name (a derived class) wins.
        for (FieldInfo& old : fields_) {
            if (old.name == f.name) {
                old = std::move(f);
                return *this;
            }
        }
        fields_.push_back(std::move(f));
        return *this;
    }
    std::vector<FieldInfo> fields_;
};

template <class C, class E>
requires std::is_enum_v<E> FieldList& FieldList::Enum(std::string name, E C::*member,
                                                      std::initializer_list<std::pair<std::string_view, E>> names)
{
    std::vector<std::pair<std::string, E>> table;
    for (const auto& n : names) table.emplace_back(std::string(n.first), n.second);
    AddMember(name, member);
    FieldInfo& f = fields_.back();
    f.read = [member, table](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        C* o = dynamic_cast<C*>(&c);
        if (!o) return false;
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            for (const auto& [n, v] : table) {
                if (n == s) {
                    o->*member = v;
                    return true;
                }
            }
            return false;
        }
        E read{};
        if (!FieldCodec<E>::Read(j, read, ctx)) return false;
        for (const auto& entry : table) {
            if (entry.second == read) {
                o->*member = read;
                return true;
            }
        }
        // A number outside the enumeration keeps the value it had.
        Log::Error("field [{}] of [{}] is out of range", ctx.fieldName, ctx.typeName);
        return true;
    };
    f.write = [member, table](const Component& c) -> nlohmann::json {
        const C* o = dynamic_cast<const C*>(&c);
        if (!o) return nlohmann::json();
        for (const auto& [n, v] : table)
            if (v == o->*member) return n;
        return FieldCodec<E>::Write(o->*member);
    };
    return *this;
}

}  // namespace Plat
