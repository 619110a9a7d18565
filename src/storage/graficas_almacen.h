#pragma once
// The figures of the storage graphs: the use of the selection by family, the monthly trend
// of the list kinds in the saved monthly movement reports, and the monthly incoming ledger
// rows by the lots' generic or national flag. Month cells without a counted row are empty.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

enum class GraficaAlmacen { Uso = 1, Tendencia, Genericos, Nacionales };

struct DisenoGraficaAlmacen {
    QString codigo;          // the menu's code: "Uno" … "Cuatro"
    QString nombre;          // "Uso de Suministros" …
    QStringList titulos;
    std::vector<int> anchos;
    QString imagen;          // "\\Imagenes\\AlmGraNr1.jpg" …
    QString plantillaDatos, plantillaGrafica;
    int filaGrafica = 2;
    QString clave;           // the layouts' report key
};
const DisenoGraficaAlmacen& DisenoGrafica(GraficaAlmacen g);
// The graph of a menu code; false for anything else.
bool GraficaDeCodigo(const QString& codigo, GraficaAlmacen* g);

// The rows of a graph for the period year `anio`, as the grid shows them.
FilasLista FilasGraficaAlmacen(Conexion& db, GraficaAlmacen g, int anio);

} // namespace pluva
