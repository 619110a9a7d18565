#pragma once
// The movement cube: one class of store-ledger movements of one source, summed by the
// database per supply, year, quarter, month and unit cost (one grouped statement), then
// pivoted here in memory: any of the five dimensions on rows or columns in any order, the
// two measures ("Cantidad", "C./Total") shown or not, with subtotals and the grand total.
// Moving a field recomputes from the rows read, without going back to the database.
//
// The statement has no date condition: it spans every year the database holds ("Año"
// tells them apart). It runs on the connection given (the shared one, so a closed
// period's archive is read while one is open).
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/combos.h"
#include "core/condiciones.h"

namespace pluva {

class Conexion;
class Grilla;
class Libro;

struct FiltroCubo {
    int finId = 0;   // the source (every listed source is above 0)
    int prgId = 0;   // the programme, read with source 2
    int clase = 0;   // ClaNro: 1 entries, 2 positive adjustments, 3 outputs, 4 negative adjustments
    int mvsId = 0;   // the movement type (classes 2-4); 0: every type of the class
    int grupo = 0;   // classification (< 100) or monitoring group (>= 100); 0 none
};

// The movement classes (MvsCla, item data ClaNro) and the types of one class (MvsTip, MvsId).
std::vector<OpcionCombo> OpcionesClasesMovimiento(Conexion& db);
std::vector<OpcionCombo> OpcionesTiposMovimiento(Conexion& db, int clase);

// The record source: label, Ano, Tri, Mes, Uni, Can, Tot (and the supply's SelId, Sel).
Sentencia ConsultaCubo(const FiltroCubo& filtro);

// One grouped row of the record source.
struct FilaCubo {
    QString suministro;  // "name, form, concentration"
    int anio = 0;
    int trimestre = 0;
    int mes = 0;
    QString costo;       // MovCos as stored
    double cantidad = 0;
    double total = 0;
};
std::vector<FilaCubo> LeerCubo(Conexion& db, const FiltroCubo& filtro);

// The five dimensions, in the record source's order.
enum class CampoCubo { Suministros = 0, Anio = 1, Trimestre = 2, Mes = 3, Costo = 4 };
constexpr int kCamposCubo = 5;
// "Suministros", "Año", "Trimestre", "Mes", "C./Unitario".
QString NombreCampoCubo(CampoCubo campo);
// An item's caption: quarters "1er.", "2do.", "3er.", "4to."; months the abbreviated Spanish
// name; unit costs the value + " Bs."; the rest its own value.
QString RotularElementoCubo(CampoCubo campo, const QString& valor);
// "Cantidad " and "C./Total ", and their number formats.
QString NombreMedidaCubo(int medida);

// Where the fields stand: row levels (outer first), column levels (outer first), the
// measures shown. The opening layout: "Suministros" on rows, "Año" › "Trimestre" on
// columns, "Mes" and "C./Unitario" unused, both measures.
struct DisenoCubo {
    std::vector<CampoCubo> filas{CampoCubo::Suministros};
    std::vector<CampoCubo> columnas{CampoCubo::Anio, CampoCubo::Trimestre};
    bool cantidad = true;
    bool total = true;
    // The fields on neither axis.
    std::vector<CampoCubo> SinUsar() const;
    // Moves a field to an axis (0 rows, 1 columns, 2 unused) at a position (clamped).
    void Mover(CampoCubo campo, int eje, int posicion);
};

// The cube as a table: `filasFijas` title rows (one per column level and one for the
// measures) and `columnasFijas` title columns (one per row level), then the cells.
struct VistaCubo {
    enum class Tipo { Titulo, Dato, Subtotal, Total };
    struct Celda {
        QString texto;
        double valor = 0;
        bool numero = false;
        int medida = 0;   // 0 quantity, 1 value (numbers)
        Tipo tipo = Tipo::Titulo;
    };
    int filasFijas = 0;
    int columnasFijas = 0;
    std::vector<std::vector<Celda>> celdas;
    int Filas() const { return static_cast<int>(celdas.size()); }
    int Columnas() const { return celdas.empty() ? 0 : static_cast<int>(celdas.front().size()); }
};
// Numbers as the measures show them: "###,##0" and "###,##0.00".
QString FormatoMedidaCubo(int medida, double valor);
VistaCubo CalcularCubo(const std::vector<FilaCubo>& filas, const DisenoCubo& diseno);

// The view into the grid: column levels as fixed rows, row levels as fixed columns, the
// numbers right-aligned, subtotals and totals bold.
void MostrarCuboEnGrilla(Grilla& grilla, const VistaCubo& vista);

// The view as shown, into a workbook (values and their formats, title cells bold).
Libro LibroCubo(const VistaCubo& vista);
// The proposed file name "Movimiento-Suministros_dd-mm-yyyy.xlsx".
QString NombreArchivoCubo(const QDate& hoy);
// Writes the view to `ruta` as .xlsx through a scratch file moved over it only when
// complete; an existing file is replaced in that last step, and kept on failure. False
// with the reason in `error`.
bool ExportarCubo(const VistaCubo& vista, const QString& ruta, QString* error);

} // namespace pluva
