<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AboutDialog</name>
    <message>
        <source>О ПРОГРАММЕ</source>
        <translation>ABOUT</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>Fitora таблично заданных функций</source>
        <translation>Fitora for tabulated functions</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Версия :  v.2.08. 2014г.</source>
        <translation>Version :  v.2.08. 2014</translation>
    </message>
</context>
<context>
    <name>ComparisonPage</name>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Убрать из сравнения ряд, выбранный в таблице</source>
        <translation>Remove the series selected in the table from the comparison</translation>
    </message>
    <message>
        <source>Очистить сравнение</source>
        <translation>Clear Comparison</translation>
    </message>
    <message>
        <source>Сохранить на диск</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>Графики рядов</source>
        <translation>Series Plots</translation>
    </message>
    <message>
        <source>Графики ошибок</source>
        <translation>Error Plots</translation>
    </message>
    <message>
        <source>Показатели рядов</source>
        <translation>Figures of the series</translation>
    </message>
    <message>
        <source>Сравнение рядов</source>
        <translation>Comparison of the series</translation>
    </message>
    <message>
        <source>Ошибки Y - F(X) рядов сравнения</source>
        <translation>Errors Y - F(X) of the compared series</translation>
    </message>
</context>
<context>
    <name>HarmonicsPage</name>
    <message>
        <source>Выбор коэффициентов аппроксимации (спектра) для прорисовки</source>
        <translation>Choice of the approximation coefficients (spectrum) to draw</translation>
    </message>
    <message>
        <source>Прорисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Все точки</source>
        <translation>All Points</translation>
    </message>
    <message>
        <source>Выбор цвета аппроксимирующего ряда </source>
        <translation>Choose the colour of the approximating series </translation>
    </message>
    <message>
        <source>Все коэфф.</source>
        <translation>All Coeff.</translation>
    </message>
    <message>
        <source>Выбр. коэфф.</source>
        <translation>Sel. Coeff.</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Сохранить на диск</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>Формат *. jpeg</source>
        <translation>Format *. jpeg</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>IndexChoicePage</name>
    <message>
        <source>Подобрать индекс ряда</source>
        <translation>Choose Series Index</translation>
    </message>
    <message>
        <source>Сохранить на диск</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>График ошибок</source>
        <translation>Error Plot</translation>
    </message>
    <message>
        <source>Ошибки по индексам ряда</source>
        <translation>Errors by series index</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>E, %</source>
        <translation>E, %</translation>
    </message>
    <message>
        <source>V, %</source>
        <translation>V, %</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Цифры</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>E (синий) и V (красный) от индекса n</source>
        <translation>E (blue) and V (red) against the index n</translation>
    </message>
    <message>
        <source>рекомендуемый индекс</source>
        <translation>recommended index</translation>
    </message>
    <message>
        <source>рекомендуемый индекс: n = %1</source>
        <extracomment>The scan plot&apos;s legend: %1 is the index with the smallest validation error.</extracomment>
        <translation>recommended index: n = %1</translation>
    </message>
</context>
<context>
    <name>JournalPage</name>
    <message>
        <source>Очистить журнал</source>
        <translation>Clear Journal</translation>
    </message>
    <message>
        <source>Сохранить журнал как Txt</source>
        <translation>Save Journal as Txt</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Страницы</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Редактор </source>
        <translation>Editor </translation>
    </message>
    <message>
        <source>График ряда  </source>
        <translation>Series Plot  </translation>
    </message>
    <message>
        <source>Спектр ряда </source>
        <translation>Series Spectrum </translation>
    </message>
    <message>
        <source>Анализ гармоник</source>
        <translation>Harmonic Analysis</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Выбор индекса</source>
        <translation>Index Choice</translation>
    </message>
    <message>
        <source>Журнал </source>
        <translation>Journal </translation>
    </message>
    <message>
        <source>Текущая строка</source>
        <translation>Current row</translation>
    </message>
    <message>
        <source> Сообщения:</source>
        <translation> Messages:</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>&amp;Файлы</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Создать (New)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Загрузить (Open)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Импортировать</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Сох&amp;ранить (Save)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как ...</source>
        <translation>Save &amp;As ...</translation>
    </message>
    <message>
        <source>&amp;Отчёт (PDF)…</source>
        <translation>&amp;Report (PDF)…</translation>
    </message>
    <message>
        <source>Пе&amp;чать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Последние файлы</source>
        <translation>Recen&amp;t Files</translation>
    </message>
    <message>
        <source>&amp;Выход (Exit)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Редактирование</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Добавить точку в &amp;начало</source>
        <translation>Add Point at the &amp;Start</translation>
    </message>
    <message>
        <source>Добавить точку в кон&amp;ец</source>
        <translation>Add Point at the &amp;End</translation>
    </message>
    <message>
        <source>&amp;Дублировать текущую точку</source>
        <translation>&amp;Duplicate Current Point</translation>
    </message>
    <message>
        <source>&amp;Удалить точку</source>
        <translation>De&amp;lete Point</translation>
    </message>
    <message>
        <source>&amp;Сортировать точки по Х</source>
        <translation>S&amp;ort Points by X</translation>
    </message>
    <message>
        <source>&amp;Операции</source>
        <translation>&amp;Operations</translation>
    </message>
    <message>
        <source>&amp;Аппроксимировать</source>
        <translation>&amp;Approximate</translation>
    </message>
    <message>
        <source>&amp;Подобрать индекс ряда</source>
        <translation>Choose Series &amp;Index</translation>
    </message>
    <message>
        <source>&amp;Добавить к сравнению</source>
        <translation>Add to &amp;Comparison</translation>
    </message>
    <message>
        <source>&amp;Классическая арифметика (нормальные уравнения в степенях X)</source>
        <translation>C&amp;lassic Arithmetic (Normal Equations in Powers of X)</translation>
    </message>
    <message>
        <source>&amp;Равные веса точек</source>
        <translation>&amp;Equal Point Weights</translation>
    </message>
    <message>
        <source>&amp;Графики</source>
        <translation>&amp;Plots</translation>
    </message>
    <message>
        <source>&amp;Очистить графики</source>
        <translation>&amp;Clear Plots</translation>
    </message>
    <message>
        <source>Обновить график &amp;табличной функции</source>
        <translation>Update the &amp;Table Function Plot</translation>
    </message>
    <message>
        <source>Обновить график &amp;аппроксимации</source>
        <translation>Update the &amp;Approximation Plot</translation>
    </message>
    <message>
        <source>&amp;Сохранить графики в jpeg - файл</source>
        <translation>&amp;Save Plots to a jpeg - File</translation>
    </message>
    <message>
        <source>&amp;Спектры</source>
        <translation>&amp;Spectra</translation>
    </message>
    <message>
        <source>&amp;Очистить спектры</source>
        <translation>&amp;Clear Spectra</translation>
    </message>
    <message>
        <source>Об&amp;новить спектр</source>
        <translation>&amp;Update Spectrum</translation>
    </message>
    <message>
        <source>&amp;Сохранить спектры в jpeg - файл</source>
        <translation>&amp;Save Spectra to a jpeg - File</translation>
    </message>
    <message>
        <source>&amp;Журнал</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Очистить журнал</source>
        <translation>&amp;Clear Journal</translation>
    </message>
    <message>
        <source>&amp;Сохранить журнал в txt - файл</source>
        <translation>&amp;Save Journal to a txt - File</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Идёт расчёт. Прервать его и выйти?</source>
        <translation>A calculation is running. Stop it and exit?</translation>
    </message>
    <message>
        <source> Ind = %1</source>
        <extracomment>%1 is the number of the point table&apos;s current row.</extracomment>
        <translation> Ind = %1</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>ФАЙЛ: %1<byte value="xd"/>
НЕ НАЙДЕН. Он удалён из списка последних файлов.</source>
        <extracomment>%1 is the file&apos;s name as the recent list holds it.</extracomment>
        <translation>FILE: %1<byte value="xd"/>
NOT FOUND. It has been removed from the list of recent files.</translation>
    </message>
    <message>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>СОХРАНИТЬ КАК ...</source>
        <translation>SAVE AS ...</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>ОТЧЁТ НЕ НАПЕЧАТАН: принтер недоступен</source>
        <translation>REPORT NOT PRINTED: the printer is not available</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>Показать всё</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Колесо мыши - масштаб, Shift+рамка - увеличить, средняя кнопка или Ctrl - сдвиг, Home - исходный вид</source>
        <translation>Mouse wheel - zoom, Shift+frame - enlarge, middle button or Ctrl - pan, Home - first view</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>QtModal</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>ОТЧЁТ</source>
        <translation>REPORT</translation>
    </message>
    <message>
        <source>&amp;Выводы (войдут в отчёт):</source>
        <translation>&amp;Conclusions (go into the report):</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ReportPages</name>
    <message>
        <source>Страница %1 из %2</source>
        <extracomment>The report&apos;s page footer: %1 is the page&apos;s number, %2 the number of pages.</extracomment>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Таблица точек</source>
        <translation>Table of Points</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Выбор индекса</source>
        <translation>Index Choice</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
</context>
<context>
    <name>SeriesPage</name>
    <message>
        <source>Прорисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Выбор цвета табличной функции</source>
        <translation>Choose the colour of the table function</translation>
    </message>
    <message>
        <source>Исходные точки</source>
        <translation>Table Points</translation>
    </message>
    <message>
        <source>Подписи исходных точек</source>
        <translation>Labels of the table points</translation>
    </message>
    <message>
        <source>Выбор цвета аппроксимирующего ряда </source>
        <translation>Choose the colour of the approximating series </translation>
    </message>
    <message>
        <source>Аппроксимацию</source>
        <translation>Approximation</translation>
    </message>
    <message>
        <source>Прорисовки</source>
        <translation>Drawings</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>№ точки</source>
        <translation>Point No.</translation>
    </message>
    <message>
        <source>Абс. ошибка в точке</source>
        <translation>Abs. error at the point</translation>
    </message>
    <message>
        <source>Сохранить на диск</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>Формат *. jpeg</source>
        <translation>Format *. jpeg</translation>
    </message>
</context>
<context>
    <name>SpectrumPage</name>
    <message>
        <source>Подписи для линий спектра</source>
        <translation>Labels of the spectrum lines</translation>
    </message>
    <message>
        <source>Не подписывать амплитуды спектра</source>
        <translation>No labels on the spectrum amplitudes</translation>
    </message>
    <message>
        <source>Подписать значения амплитуд</source>
        <translation>Label the amplitude values</translation>
    </message>
    <message>
        <source>Прорисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Прорисовать спектр</source>
        <translation>Draw spectrum</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить спектр</source>
        <translation>Clear spectrum</translation>
    </message>
    <message>
        <source>Сохранить на диск</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>Формат  *. jpeg</source>
        <translation>Format  *. jpeg</translation>
    </message>
    <message>
        <source>Экспорт спектра Фурье в текстовый файл ( для системы Sinora )</source>
        <translation>Export the Fourier spectrum to a text file ( for the Sinora system )</translation>
    </message>
    <message>
        <source>Экспорт спектра Фурье в текстовый файл</source>
        <translation>Export the Fourier spectrum to a text file</translation>
    </message>
</context>
<context>
    <name>TablePage</name>
    <message>
        <source>Описание проекта</source>
        <translation>Project description</translation>
    </message>
    <message>
        <source>Возможно необходима сортировка по Х</source>
        <translation>Sorting by X may be needed</translation>
    </message>
    <message>
        <source>№ Точки</source>
        <translation>Point No.</translation>
    </message>
    <message>
        <source>Таблица точек</source>
        <translation>Table of points</translation>
    </message>
    <message>
        <source>Выбор метода аппроксимации и функций Un ряда: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )</source>
        <translation>Choice of the approximation method and of the series functions Un: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )</translation>
    </message>
    <message>
        <source>Выбор метода аппроксимации</source>
        <translation>Approximation method</translation>
    </message>
    <message>
        <source>Выбор количества гармоник ( степени ряда ): </source>
        <translation>Number of harmonics ( degree of the series ): </translation>
    </message>
    <message>
        <source>Цвет графика: </source>
        <translation>Plot colour: </translation>
    </message>
    <message>
        <source>Выбор цвета аппроксимирующего ряда </source>
        <translation>Choose the colour of the approximating series </translation>
    </message>
    <message>
        <source>Аппроксимировать</source>
        <translation>Approximate</translation>
    </message>
    <message>
        <source>Подобрать индекс ряда</source>
        <translation>Choose Series Index</translation>
    </message>
    <message>
        <source>Добавить к сравнению</source>
        <translation>Add to Comparison</translation>
    </message>
    <message>
        <source>Выполнено определение коэффициентов при функциях ряда, имеющих вид:</source>
        <translation>The coefficients were found for the series functions of the form:</translation>
    </message>
    <message>
        <source>Интегральная относительная ошибка аппроксимации в (%)</source>
        <translation>Integral relative error of the approximation in (%)</translation>
    </message>
    <message>
        <source>Коэффициенты для функций ряда:</source>
        <translation>Coefficients of the series functions:</translation>
    </message>
</context>
<context>
    <name>WindowBusy</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <extracomment>The busy bar&apos;s count: %v steps done of %m (Qt&apos;s progress bar fills them in).</extracomment>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Ход работы</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Прервать расчёт</source>
        <translation>Stop the calculation</translation>
    </message>
</context>
</TS>
