<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FindInResultWinClass</name>
    <message>
        <source>FindInResultWin</source>
        <translation>结果中查找</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
</context>
<context>
    <name>FindResultView</name>
    <message>
        <source>find in result</source>
        <translation>在结果中查找</translation>
    </message>
    <message>
        <source>select current section</source>
        <translation>选中当前文件段</translation>
    </message>
    <message>
        <source>Fold All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>copy select line (only line content)</source>
        <translation>复制选中行（仅行内容）</translation>
    </message>
    <message>
        <source>copy filepath</source>
        <translation>复制文件路径</translation>
    </message>
    <message>
        <source>warp</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>delete line (Delete)</source>
        <translation>删除行 (Delete)</translation>
    </message>
    <message>
        <source>delete current section</source>
        <translation>删除当前文件段</translation>
    </message>
    <message>
        <source>delete current result</source>
        <translation>删除当前结果</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>sava as file ...</source>
        <translation>另存为文件 ...</translation>
    </message>
    <message>
        <source>sava as file ...(Exclude info)</source>
        <translation>另存为文件 ...（不含信息）</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Save File %1 finished</source>
        <translation>保存文件 %1 完成</translation>
    </message>
</context>
<context>
    <name>FindResultWin</name>
    <message>
        <source>FindResultWin</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>    Line </source>
        <translation>    行 </translation>
    </message>
    <message>
        <source>Search &quot;%1&quot; (%2 hits in %3 files 。Error: skip big file %4 skip error code file %5)
</source>
        <translation>查找 &quot;%1&quot; (%3 个文件中命中 %2 次 。错误：跳过大文件 %4 个，跳过编码错误文件 %5 个)
</translation>
    </message>
    <message>
        <source>Search &quot;%1&quot; (%2 hits in %3 files)
</source>
        <translation>查找 &quot;%1&quot; (%3 个文件中命中 %2 次)
</translation>
    </message>
    <message>
        <source> %1 (%2 hits)
</source>
        <translation> %1 (命中 %2 次)
</translation>
    </message>
    <message>
        <source>    Line %1: </source>
        <translation>    行 %1: </translation>
    </message>
</context>
<context>
    <name>FindWin</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find what :</source>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>Re Tip</source>
        <translation>正则提示</translation>
    </message>
    <message>
        <source>Backward direction</source>
        <translation>反向查找</translation>
    </message>
    <message>
        <source>Match whole word only</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>匹配大小写</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>循环查找</translation>
    </message>
    <message>
        <source>Search Mode</source>
        <translation>查找模式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Extend(\n,\r,\t,\0,\x...)</source>
        <translation>扩展(\n,\r,\t,\0,\x...)</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>. Match NewLine</source>
        <translation>. 匹配换行符</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Lost Focus</source>
        <translation>失去焦点时</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>始终</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
    <message>
        <source>Find Next(F3)</source>
        <translation>查找下一个(F3)</translation>
    </message>
    <message>
        <source>Find Prev(F4)</source>
        <translation>查找上一个(F4)</translation>
    </message>
    <message>
        <source>Counter(C)</source>
        <translation>计数(C)</translation>
    </message>
    <message>
        <source>Find All in Current 
 Document</source>
        <translation>在当前文档 
 中查找全部</translation>
    </message>
    <message>
        <source>Find All in All Opened 
 Documents</source>
        <translation>在所有打开文档 
 中查找全部</translation>
    </message>
    <message>
        <source>Copy Regular Result</source>
        <translation>复制正则结果</translation>
    </message>
    <message>
        <source>Clear Result</source>
        <translation>清除结果</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Replace with :</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Replace All(A)</source>
        <translation>全部替换(A)</translation>
    </message>
    <message>
        <source>Replace Select Range</source>
        <translation>替换选中范围</translation>
    </message>
    <message>
        <source>Replace All in All Opened 
 Documents</source>
        <translation>在所有打开文档 
 中全部替换</translation>
    </message>
    <message>
        <source>Dir Find</source>
        <translation>目录查找</translation>
    </message>
    <message>
        <source>Dest Dir :</source>
        <translation>目标目录：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>File Type :</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>*.c|*.cpp|*.h</source>
        <translation>*.c|*.cpp|*.h</translation>
    </message>
    <message>
        <source>FileName Regular Match</source>
        <translation>文件名正则匹配</translation>
    </message>
    <message>
        <source>Skip Dir Name :</source>
        <translation>跳过目录名：</translation>
    </message>
    <message>
        <source>debug:Debug:.vs:.git:.svn</source>
        <translation>debug:Debug:.vs:.git:.svn</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Skip child dirs</source>
        <translation>跳过子目录</translation>
    </message>
    <message>
        <source>Skip hide file</source>
        <translation>跳过隐藏文件</translation>
    </message>
    <message>
        <source>Skip binary file</source>
        <translation>跳过二进制文件</translation>
    </message>
    <message>
        <source>Force search unknown encoding</source>
        <translation>强制查找未知编码文件</translation>
    </message>
    <message>
        <source>Skip Big file exceed</source>
        <translation>跳过大于</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>查找全部</translation>
    </message>
    <message>
        <source>Replace In File</source>
        <translation>在文件中替换</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Mark What:</source>
        <translation>标记内容：</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>颜色 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>颜色 2</translation>
    </message>
    <message>
        <source>Color 3</source>
        <translation>颜色 3</translation>
    </message>
    <message>
        <source>Color 4</source>
        <translation>颜色 4</translation>
    </message>
    <message>
        <source>Color 5</source>
        <translation>颜色 5</translation>
    </message>
    <message>
        <source>Mark All</source>
        <translation>全部标记</translation>
    </message>
    <message>
        <source>Mark And Bookmark</source>
        <translation>标记并添加书签</translation>
    </message>
    <message>
        <source>Clear Mark</source>
        <translation>清除标记</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Copy Regular Mark</source>
        <translation>复制正则标记</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Tabs: (\t)</source>
        <translation>制表符：(\t)</translation>
    </message>
    <message>
        <source>Line Break: (\n)</source>
        <translation>换行：(\n)</translation>
    </message>
    <message>
        <source>Any Char: (.)</source>
        <translation>任意字符：(.)</translation>
    </message>
    <message>
        <source>Head of Line: (^)</source>
        <translation>行首：(^)</translation>
    </message>
    <message>
        <source>Tail of Line: ($)</source>
        <translation>行尾：($)</translation>
    </message>
    <message>
        <source>Or: (|)</source>
        <translation>或：(|)</translation>
    </message>
    <message>
        <source>All all chinese: ([\x{4e00}-\x{9fa5}])</source>
        <translation>所有中文：([\x{4e00}-\x{9fa5}])</translation>
    </message>
    <message>
        <source>None Or One Match: (?)</source>
        <translation>零次或一次：(?)</translation>
    </message>
    <message>
        <source>None Or More Match: (*)</source>
        <translation>零次或多次：(*)</translation>
    </message>
    <message>
        <source>At least 1 match: (+)</source>
        <translation>至少一次：(+)</translation>
    </message>
    <message>
        <source>Ctrl+Enter</source>
        <translation>Ctrl+Enter</translation>
    </message>
    <message>
        <source>%1 is not available yet</source>
        <translation>%1 暂不可用</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow replacement.</source>
        <translation>只读文档不允许替换。</translation>
    </message>
    <message>
        <source>total %1 keyword, please wait ...</source>
        <translation>共 %1 个关键字，请稍候 ...</translation>
    </message>
    <message>
        <source>Find in big files shown in blocks</source>
        <translation>在分块显示的大文件中查找</translation>
    </message>
    <message>
        <source>Find in super big files</source>
        <translation>在超大文件中查找</translation>
    </message>
    <message>
        <source>Find in quick text</source>
        <translation>在快速文本中查找</translation>
    </message>
    <message>
        <source>Count in quick text</source>
        <translation>在快速文本中计数</translation>
    </message>
    <message>
        <source>Count in big files shown in blocks</source>
        <translation>在分块显示的大文件中计数</translation>
    </message>
    <message>
        <source>Find all in big files shown in blocks</source>
        <translation>在分块显示的大文件中查找全部</translation>
    </message>
    <message>
        <source>Count in super big files</source>
        <translation>在超大文件中计数</translation>
    </message>
    <message>
        <source>Find all in super big files</source>
        <translation>在超大文件中查找全部</translation>
    </message>
    <message>
        <source>Find all in quick text</source>
        <translation>在快速文本中查找全部</translation>
    </message>
    <message>
        <source>Replace all in quick text</source>
        <translation>在快速文本中全部替换</translation>
    </message>
    <message>
        <source>Replace in quick text</source>
        <translation>在快速文本中替换</translation>
    </message>
    <message>
        <source>Find in folders</source>
        <translation>在目录中查找</translation>
    </message>
    <message>
        <source>Replace in folders</source>
        <translation>在目录中替换</translation>
    </message>
    <message>
        <source>what find is null !</source>
        <translation>查找内容为空！</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow this operation.</source>
        <translation>当前文档的模式不允许此操作。</translation>
    </message>
    <message>
        <source>Continue Find ?</source>
        <translation>继续查找？</translation>
    </message>
    <message>
        <source>The search results have been greater than %1 times in %2 files, and more may be slow. Continue to search?</source>
        <translation>查找结果在 %2 个文件中已超过 %1 次，继续可能较慢。是否继续查找？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>find finished, total %1 found! Result in clipboard.</source>
        <translation>查找完成，共找到 %1 处！结果已复制到剪贴板。</translation>
    </message>
    <message>
        <source>find finished, total %1 found!</source>
        <translation>查找完成，共找到 %1 处！</translation>
    </message>
    <message>
        <source>The search results times %1 have been greater than %2 in files, and more may be slow. How to search?</source>
        <translation>查找结果次数 %1 已超过 %2，继续可能较慢。如何查找？</translation>
    </message>
    <message>
        <source>Output To File</source>
        <translation>输出到文件</translation>
    </message>
    <message>
        <source>find all in file %1, please wait ...</source>
        <translation>正在文件 %1 中查找全部，请稍候 ...</translation>
    </message>
    <message>
        <source>found %1 times ...</source>
        <translation>已找到 %1 次 ...</translation>
    </message>
    <message>
        <source>Save Result To File ...</source>
        <translation>保存结果到文件 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;XML 文件 (*.xml);;h 文件 (*.h);;cpp 文件(*.cpp);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>The result exceeds %1, no further search will be conducted.</source>
        <translation>结果超过 %1，不再继续查找。</translation>
    </message>
    <message>
        <source>Write finished</source>
        <translation>写入完成</translation>
    </message>
    <message>
        <source>Write result to file %1 success !</source>
        <translation>写入结果到文件 %1 成功！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Write result to file %1 failed: %2</source>
        <translation>写入结果到文件 %1 失败：%2</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow this operation.</source>
        <translation>只读文档不允许此操作。</translation>
    </message>
    <message>
        <source>count in total %1 block, please wait ...</source>
        <translation>共 %1 块计数中，请稍候 ...</translation>
    </message>
    <message>
        <source>count %1 times with &apos;%2&apos;</source>
        <translation>&apos;%2&apos; 共计数 %1 次</translation>
    </message>
    <message>
        <source>what mark is null !</source>
        <translation>标记内容为空！</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow mark.</source>
        <translation>当前文档的模式不允许标记。</translation>
    </message>
    <message>
        <source>mark finished, total %1 found!</source>
        <translation>标记完成，共找到 %1 处！</translation>
    </message>
    <message>
        <source>Please first display the bookmark bar in the view.</source>
        <translation>请先在视图中显示书签栏。</translation>
    </message>
    <message>
        <source>Only regular lookup mode can be used!</source>
        <translation>只能在正则查找模式下使用！</translation>
    </message>
    <message>
        <source>Find: Invalid regular expression &apos;%1&apos; or regular search failed</source>
        <translation>查找：无效的正则表达式 &apos;%1&apos; 或正则查找失败</translation>
    </message>
    <message>
        <source>Find: Search failed</source>
        <translation>查找：查找失败</translation>
    </message>
    <message>
        <source>start wrap find text &apos;%1&apos;</source>
        <translation>从头循环查找 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find next text &apos;%1&apos;</source>
        <translation>找不到下一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find prev text &apos;%1&apos;</source>
        <translation>找不到上一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>find-regex-zero-length-match</source>
        <translation>正则匹配到零长度结果</translation>
    </message>
    <message>
        <source>Regular syntax \u mode automatically switches to \x mode</source>
        <translation>正则语法 \u 模式已自动切换为 \x 模式</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow replacement.</source>
        <translation>当前文档的模式不允许替换。</translation>
    </message>
    <message>
        <source>find status replace not found !</source>
        <translation>替换：未找到！</translation>
    </message>
    <message>
        <source>Replace: Replaced the 1st occurrence from the bottom. The begin of document has been reached.</source>
        <translation>替换：已从底部替换第 1 处。已到达文档开头。</translation>
    </message>
    <message>
        <source>Replace: Replaced the 1st occurrence from the top. The end of document has been reached.</source>
        <translation>替换：已从顶部替换第 1 处。已到达文档末尾。</translation>
    </message>
    <message>
        <source>Replace: 1 occurrence was replaced. The next occurrence found.</source>
        <translation>替换：已替换 1 处。已找到下一处。</translation>
    </message>
    <message>
        <source>Replace: 1 occurrence was replaced. No more occurrences were found.</source>
        <translation>替换：已替换 1 处。没有找到更多。</translation>
    </message>
    <message>
        <source>The document does not allow replacement in select range.</source>
        <translation>该文档不允许在选中范围内替换。</translation>
    </message>
    <message>
        <source>Can&apos;t replace</source>
        <translation>无法替换</translation>
    </message>
    <message>
        <source>Please use tools -&gt; Big File Processor !</source>
        <translation>请使用 工具 -&gt; 大文件处理！</translation>
    </message>
    <message>
        <source>replace finished, total %1 replaced!</source>
        <translation>替换完成，共替换 %1 处！</translation>
    </message>
    <message>
        <source>No Select Text Range To Replace !</source>
        <translation>没有选中要替换的文本范围！</translation>
    </message>
    <message>
        <source>replace in total %1 block, please wait ...</source>
        <translation>共 %1 块替换中，请稍候 ...</translation>
    </message>
    <message>
        <source>Replace All Open Doc</source>
        <translation>在所有打开文档中替换</translation>
    </message>
    <message>
        <source>Are you sure replace all occurrences in all open documents?</source>
        <translation>确定在所有打开的文档中替换全部匹配吗？</translation>
    </message>
    <message>
        <source>Yes [Replace]</source>
        <translation>是 [替换]</translation>
    </message>
    <message>
        <source>No [Cancel]</source>
        <translation>否 [取消]</translation>
    </message>
    <message>
        <source>Replace in Opened Files: %1 occurrences were replaced.</source>
        <translation>在打开的文件中替换：共替换 %1 处。</translation>
    </message>
    <message>
        <source>Scan line numbers of super big files</source>
        <translation>扫描超大文件的行号</translation>
    </message>
</context>
<context>
    <name>SuperBigTextEdit</name>
    <message>
        <source>Find result</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>Find result - %1 hit</source>
        <translation>查找结果 - 命中 %1 次</translation>
    </message>
</context>
<context>
    <name>findSets</name>
    <message>
        <source>findSets</source>
        <translation>查找设置</translation>
    </message>
    <message>
        <source>Maximum number of history records:</source>
        <translation>历史记录最大条数：</translation>
    </message>
    <message>
        <source>(5-100)</source>
        <translation>(5-100)</translation>
    </message>
    <message>
        <source>clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>Find line display mode</source>
        <translation>查找结果行显示方式</translation>
    </message>
    <message>
        <source>Display entire line content(Not recommended)</source>
        <translation>显示整行内容（不推荐）</translation>
    </message>
    <message>
        <source>Display partial content before and after finding the target</source>
        <translation>显示查找目标前后的部分内容</translation>
    </message>
    <message>
        <source>(20-500)</source>
        <translation>(20-500)</translation>
    </message>
    <message>
        <source>Shortcut Key F3/F4 Behavior</source>
        <translation>快捷键 F3/F4 行为</translation>
    </message>
    <message>
        <source>The keywords searched by F3 and F4 are based on the content in the previous query box</source>
        <translation>F3 和 F4 查找的关键字取自上一次查找框中的内容</translation>
    </message>
    <message>
        <source>The keywords searched by F3 and F4 are based on the text selected in the current editing box.</source>
        <translation>F3 和 F4 查找的关键字取自当前编辑框中选中的文本。</translation>
    </message>
    <message>
        <source>Full word matching</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Other Find Options</source>
        <translation>其他查找选项</translation>
    </message>
    <message>
        <source>Double clicking or selecting highlight, use full word matching.</source>
        <translation>双击或选中高亮时使用全词匹配。</translation>
    </message>
    <message>
        <source>Double clicking or selecting highlight, ignore case.</source>
        <translation>双击或选中高亮时忽略大小写。</translation>
    </message>
    <message>
        <source>Close Double clicking or selecting highlight</source>
        <translation>关闭双击或选中高亮</translation>
    </message>
    <message>
        <source>Automatically fold search results</source>
        <translation>自动折叠查找结果</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
</TS>
