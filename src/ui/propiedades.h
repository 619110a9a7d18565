#pragma once
// The property-grid editor of record maintenance: a Grilla in two columns (the property's
// caption, its value), one row per property, each row with its own editor and key filter,
// and a filter that shows only the properties whose caption holds a text.
//
//     GrillaPropiedades* p = new GrillaPropiedades(VfxPro);      // the window's grid
//     p->Fijar({{"EstNom", "Nombre del Establecimiento", nombre},
//               {"EstTel", "Teléfono", telefono, TipoPropiedad::Texto, {}, FiltrarNumeros, 20},
//               {"EstNiv", "Nivel", nivel, TipoPropiedad::Lista, {"I", "II", "III"}},
//               {"EstApe", "Apertura", fecha, TipoPropiedad::Fecha},
//               {"EstAct", "Activo", "1", TipoPropiedad::Casilla}});
//     p->validar = [](const QString& nombre, const QString& valor) { … warn; return false to stay … };
//     p->alCambiar = [this](const QString& nombre, const QString& valor) { … };
//     … p->Valor("EstTel") …
//
// Keys on the grid: Enter or F2 on a row (or a double click) opens the row's editor over
// its value cell; in the editor Enter keeps the value (after `validar`), Esc gives the old
// one back; a read-only row opens nothing. A check box row turns over with Space or Enter.
// Dates read and write "dd/mm/yyyy"; check boxes "1" / "0".
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace pluva {

class Grilla;

enum class TipoPropiedad { Texto, Lista, Fecha, Casilla, SoloLectura };

struct Propiedad {
    Propiedad(QString nombre_, QString titulo_, QString valor_, TipoPropiedad tipo_ = TipoPropiedad::Texto,
              QStringList opciones_ = {}, void (*filtro_)(int&) = nullptr, int largo_ = 0, bool mayusculas_ = false)
        : nombre(std::move(nombre_)), titulo(std::move(titulo_)), valor(std::move(valor_)), tipo(tipo_),
          opciones(std::move(opciones_)), filtro(filtro_), largo(largo_), mayusculas(mayusculas_) {}

    QString nombre;                      // the key (a column of the record)
    QString titulo;                      // the caption shown
    QString valor;
    TipoPropiedad tipo = TipoPropiedad::Texto;
    QStringList opciones;                // Lista: the items
    void (*filtro)(int&) = nullptr;      // Texto: the key filter (core/filtros.h)
    int largo = 0;                       // Texto: the longest value (0: no limit)
    bool mayusculas = false;             // Texto: typed in upper case
};

class GrillaPropiedades : public QObject {
    Q_OBJECT
public:
    // `anchoTitulo`, `anchoValor`: the columns' widths in twips.
    explicit GrillaPropiedades(Grilla* grilla, int anchoTitulo = 3500, int anchoValor = 6500);

    // The rows: the title row ("Propiedad", "Valor"), then one per property.
    void Fijar(std::vector<Propiedad> propiedades);
    const std::vector<Propiedad>& Propiedades() const { return propiedades_; }
    QString Valor(const QString& nombre) const;
    void FijarValor(const QString& nombre, const QString& valor);
    // Only the rows whose caption holds `texto` (letters compared without case); "" all.
    void Filtrar(const QString& texto);
    // Opens the editor of the property's row (false: a read-only row, or no such row).
    bool Editar(const QString& nombre);
    bool Editando() const { return editor_ != nullptr; }
    // The row of a property (0: none).
    int Fila(const QString& nombre) const;

    // The value typed is kept only when this says yes (it warns and may focus the editor).
    std::function<bool(const QString& nombre, const QString& valor)> validar;
    // A value that changed.
    std::function<void(const QString& nombre, const QString& valor)> alCambiar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool EditarFila(int fila);
    // Closes the editor, keeping its value (when `guardar` and valid) or not; false when the
    // value was refused (the editor stays open).
    bool Cerrar(bool guardar);
    QString ValorEditor() const;
    void Asignar(int indice, const QString& valor);
    int Indice(int fila) const { return fila - 1; }

    Grilla* grilla_;
    std::vector<Propiedad> propiedades_;
    QWidget* editor_ = nullptr;
    int filaEditada_ = 0;
};

} // namespace pluva
