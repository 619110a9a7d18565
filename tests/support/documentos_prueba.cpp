/*
 * LlamadorDocumentos turns each hand-back into one text line through Anotar, whose first field
 * names the kind of document received. The lista helpers find a shown list's grid, buttons and
 * fields by object name. They then drive those controls with QTest mouse and key events, as a user
 * would.
 */
#include "support/documentos_prueba.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/grilla.h"

namespace pluva::prueba {

void LlamadorDocumentos::Anotar(const QStringList& campos) { recibidos << campos.join(QLatin1Char('|')); }

void LlamadorDocumentos::CargarPrescripcion(int recId) { Anotar({QStringLiteral("Prescripcion"), QString::number(recId)}); }

void LlamadorDocumentos::CargarPrestacionesCom(const DocumentoServicioElegido& d) {
    // The date is written as dd/MM/yyyy, so 14 December 2026 reads "14/12/2026". Ids are written
    // as decimal numbers.
    Anotar({QStringLiteral("Servicio"), d.modo, QString::number(d.salId), d.numero, d.documento, d.tipo, d.fuente, d.programa,
            d.mes, d.representante, d.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString::number(d.repId),
            QString::number(d.obsId), QString::number(d.finId), QString::number(d.prgId)});
}

void LlamadorDocumentos::CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) {
    Anotar({QStringLiteral("Distribucion"), d.modo, QString::number(d.id), d.documento, d.fuente, d.programa, d.botiquin,
            d.representante, d.fecha, d.fechaRevision, QString::number(d.obsId), d.observacion});
}

void LlamadorDocumentos::CargarRecetario(const RecetarioElegido& r) {
    Anotar({QStringLiteral("Recetario"), r.modo, QString::number(r.salId), QString::number(r.numero), r.documento, r.fuente,
            r.programa, r.registro, r.atencion, r.alta, QString::number(r.finId), QString::number(r.prgId),
            QString::number(r.tipo), QString::number(r.obsId)});
}

void LlamadorDocumentos::CargarLote(const LoteElegido& l) {
    Anotar({QStringLiteral("Lote"), l.modo, QString::number(l.id), l.numero, l.vencimiento, l.codigo});
}

namespace lista {

// The grid is looked up by the object name "VfxLis" among all of the dialog's descendants.
Grilla& Grid(QDialog& d) {
    auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
    EXPECT_NE(g, nullptr);
    return *g;
}

// The grid gets the focus before the row is set. The row index goes to SetRow unchanged, so data
// rows start at 1, as Columna reads them.
void Elegir(QDialog& d, int fila) {
    Grilla& g = Grid(d);
    g.setFocus();
    g.SetRow(fila);
}

// When no button has that name, ASSERT_NE records the name with the failure and returns from this
// helper without clicking.
void Click(QDialog& d, const char* boton) {
    auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

void Teclear(QDialog& d, const char* control, const QString& texto) {
    auto* w = d.findChild<QWidget*>(QString::fromLatin1(control));
    ASSERT_NE(w, nullptr) << control;
    w->setFocus();
    QTest::keyClicks(w, texto);
}

// A single key, such as Qt::Key_Return, is sent after the control takes the focus.
void TeclaEn(QDialog& d, const char* control, Qt::Key tecla) {
    auto* w = d.findChild<QWidget*>(QString::fromLatin1(control));
    ASSERT_NE(w, nullptr) << control;
    w->setFocus();
    QTest::keyClick(w, tecla);
}

// Reading starts at row 1 and skips row 0. A grid with only that row gives an empty list.
QStringList Columna(QDialog& d, int c) {
    QStringList r;
    Grilla& g = Grid(d);
    for (int f = 1; f < g.Rows(); ++f) r << g.TextMatrix(f, c);
    return r;
}

} // namespace lista

} // namespace pluva::prueba
