/*
 * Registers the line types together with functions that list the fields a scene may set on them.
 * The functions build on each other: the shared line style is one template, which the
 * constellation, grid and sphere line types add to their own fields. Registration hands over only
 * the functions, and the registry passes in the field list when one is called.
 */
#include "sky/SkyLineComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "render/SphereLines.h"
#include "sky/ConstellationLines.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"

namespace Caelix::Stars {

namespace {

using ViewAddons::SphereGrid::SphereGridElement;
using ViewAddons::SphereGrid::SphereGridLines;

// The scene values shared by every set of lines.
template <class T>
void DescribeLineStyle(Plat::FieldList& f)
{
    // The types need no common base for this, only members with these four names; a type lacking
    // one fails to compile where it is registered.
    f.Add("lineWidth", &T::lineWidth);
    f.Add("colorMobile", &T::colorMobile);
    f.Add("colorDesktop", &T::colorDesktop);
    f.Add("opacity", &T::opacity);
}

// Serves all three constellation line types, which share the star group and a selection colour
// besides the style.
template <class T>
void DescribeConstellationLines(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("starsGroup", &T::starsGroup);
    f.Add("colorSel", &T::colorSel);
    DescribeLineStyle<T>(f);
}

// Adds the element the grid follows and its kind to the style.
void DescribeGridLines(Plat::FieldList& f)
{
    DescribeLineStyle<SphereGridLines>(f);
    f.Add("rotationElement", &SphereGridLines::rotationElement);
    // Scenes give the kind by name, so a new Type value can be named in a scene only once it has
    // its pair here.
    f.Enum("type", &SphereGridLines::type,
           {{"None", SphereGridLines::Type::None},
            {"NorthernHemisphereGrid", SphereGridLines::Type::NorthernHemisphereGrid},
            {"SouthernHemisphereGrid", SphereGridLines::Type::SouthernHemisphereGrid},
            {"FullSphereGrid", SphereGridLines::Type::FullSphereGrid},
            {"EquatorialLine", SphereGridLines::Type::EquatorialLine}});
}

// Lists the four line sets but no style, since width, colours and opacity are set on each
// SphereGridLines.
void DescribeGridElement(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("linesAzimutal", &SphereGridElement::linesAzimutal);
    f.Add("linesEquatorial", &SphereGridElement::linesEquatorial);
    f.Add("linesEcliptic", &SphereGridElement::linesEcliptic);
    f.Add("linesGalactic", &SphereGridElement::linesGalactic);
}

}  // namespace

void RegisterSkyLineComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SphereLines>("Caelix.SphereLines", &DescribeLineStyle<SphereLines>);
    registry.Register<TestSphereLines>("Caelix.TestSphereLines", &DescribeLineStyle<TestSphereLines>);
    // Needs the Element fields as well as the style, and no function above combines just these
    // two.
    registry.Register<SphereLinesElement>("Caelix.SphereLinesElement", [](Plat::FieldList& f) {
        Element::Describe(f);
        DescribeLineStyle<SphereLinesElement>(f);
    });
    registry.Register<SphereGridLines>("Caelix.ViewAddons.SphereGrid.SphereGridLines", &DescribeGridLines);
    registry.Register<SphereGridElement>("Caelix.ViewAddons.SphereGrid.SphereGridElement", &DescribeGridElement);
    registry.Register<ConstellationAsterismLinesSphere>("Caelix.Stars.ConstellationAsterismLinesSphere",
                                                        &DescribeConstellationLines<ConstellationAsterismLinesSphere>);
    registry.Register<ConstellationAsterismLines3D>("Caelix.Stars.ConstellationAsterismLines3D",
                                                    &DescribeConstellationLines<ConstellationAsterismLines3D>);
    registry.Register<ConstellationBoundaryLines>("Caelix.Stars.ConstellationBoundaryLines",
                                                  &DescribeConstellationLines<ConstellationBoundaryLines>);
}

}  // namespace Caelix::Stars
