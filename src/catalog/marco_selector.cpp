#include "catalog/marco_selector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "catalog/seleccion.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "platform/colores.h"
#include "platform/grilla.h"

namespace pluva {

namespace {

// The pickers handing a row back right now (hidden while their caller works).
std::vector<QPointer<MarcoSelector>>& EnEntrega() {
    static std::vector<QPointer<MarcoSelector>> lista;
    return lista;
}

void CopiarCelda(const Grilla& de, Grilla& a, int f, int c) {
    a.SetTextMatrix(f, c, de.TextMatrix(f, c));
    a.SetCellFontName(f, c, de.CellFontName(f, c));
    a.SetCellFontSize(f, c, de.CellFontSize(f, c));
    a.SetCellFontBold(f, c, de.CellFontBold(f, c));
    a.SetCellAlignment(f, c, de.CellAlignment(f, c));
    a.SetCellBackColor(f, c, de.CellBackColor(f, c));
    a.SetCellForeColor(f, c, de.CellForeColor(f, c));
}

} // namespace

MarcoSelector::MarcoSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo)
    : VentanaSelector(clave, nombre, llamador, titulo, true) {}

void MarcoSelector::FijarColumnasTresCajas(std::initializer_list<const char*> columnas) {
    tresCajas_.clear();
    for (const char* c : columnas) tresCajas_ << QString::fromUtf8(c);
}

bool MarcoSelector::TresCajas(const QString& columna) const { return tresCajas_.contains(columna); }

void MarcoSelector::Abrir(const QStringList& columnas, int indice) {
    // The latest showing is the one on screen when several rounds are nested.
    const auto& lista = EnEntrega();
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        const QPointer<MarcoSelector>& p = *it;
        if (p && p != this && p->entregando_ && p->metaObject() == metaObject() && p->Clave() == Clave() &&
            p->Llamador() == Llamador() && p->ClaveLlamador() == ClaveLlamador()) {
            Reanudar(*p, columnas);
            return;
        }
    }
    Iniciar(columnas, indice);
}

void MarcoSelector::Reanudar(const MarcoSelector& previo, const QStringList& columnas) {
    Barra()->Preparar(columnas, previo.CboCol->currentIndex());
    for (auto [de, a] : {std::pair{previo.TxtBus, TxtBus}, std::pair{previo.TxtBu1, TxtBu1},
                         std::pair{previo.TxtBu2, TxtBu2}, std::pair{previo.TxtBu3, TxtBu3}})
        a->setText(de->text());
    HabilitarGrilla(*VfxLis);
    ConfigurarGrilla();
    const Grilla& g = *previo.VfxLis;
    VfxLis->SetRows(g.Rows());
    for (int f = 1; f < g.Rows(); ++f)
        for (int c = 0; c < g.Cols() && c < VfxLis->Cols(); ++c) CopiarCelda(g, *VfxLis, f, c);
    if (g.Rows() > 1) VfxLis->SetRow(g.Row() < 1 ? 1 : g.Row());
    const std::vector<QWidget*> de = previo.ControlesLista(), a = ControlesLista();
    for (size_t i = 0; i < a.size(); ++i) a[i]->setEnabled(de[i]->isEnabled());
    // The row handed back was the chosen one: the grid takes the focus with it chosen again
    // and "&Aceptar" the yellow default, so Enter hands it back as before.
    if (g.Rows() > 1 && FilaSeleccionada(g) && VfxLis->isEnabled()) {
        VfxLis->setFocus();
        SeleccionarPrimeraFila(*VfxLis);
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setDefault(true);
    }
}

std::vector<QWidget*> MarcoSelector::ControlesLista() const {
    return {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CmdBuscar, VfxLis, ChkBus, CmdAceptar};
}

void MarcoSelector::Habilitar() {
    Barra()->Habilitar(true);
    HabilitarControles({VfxLis, ChkBus, CmdAceptar}, true);
    CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
}

void MarcoSelector::CargarTitulo(const QString& archivo) { MostrarTitulo(archivo); }

void MarcoSelector::QuitarDeSeleccion(const QString& pregunta, const std::function<QString(Conexion&, int)>& quitar,
                                      const QString& hecho) {
    if (!SeleccionPermitida()) return;
    QuitarFilaElegida(
        {{pregunta, QStringLiteral("Que")}},
        [&](int fila) {
            const int id = VfxLis->TextMatrix(fila, 0).toInt();
            QString rechazo;
            if (!Datos().Ejecutar([&](Conexion& db) { rechazo = quitar(db, id); })) return false;
            if (rechazo.isEmpty()) return true;
            MostrarMensajeAdvertencia(rechazo);
            return false;
        },
        hecho, false);
}

QPoint MarcoSelector::PosicionMenu(QWidget* boton, int opciones) {
    return boton->mapToGlobal(QPoint(0, TwipsAPixeles(CalcularPosicionMenu(0, opciones))));
}

void MarcoSelector::Entregar(int fila) {
    // Listed while the caller works, so that the caller may show this picker again.
    struct Marca {
        MarcoSelector* s;
        explicit Marca(MarcoSelector* selector) : s(selector) {
            s->entregando_ = true;
            EnEntrega().push_back(s);
        }
        ~Marca() {
            s->entregando_ = false;
            auto& l = EnEntrega();
            l.erase(std::remove_if(l.begin(), l.end(), [this](const QPointer<MarcoSelector>& p) { return !p || p == s; }),
                    l.end());
        }
    } marca(this);
    EntregarFila(Fila(fila));
}

} // namespace pluva
